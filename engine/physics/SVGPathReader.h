#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2d.h"

/// Reads the straight-line subset of SVG path data (M, L, H, V, Z in both cases) into
/// point lists in pixels, exactly as written. Curves and arcs are reported and skipped.
/// Needs no engine: the owner decides where the messages go.
class SVGPathReader {
public:
    using MessageSink = std::function<void(const std::string&)>;
    using PointList = std::vector<Vector2d>;

    /// The command letters of SVG path data.
    static constexpr std::string_view kCommandLetters = "mMZzLlHhVvCcSsQqTtAa";
    /// A chain needs at least this many points; shorter lists are dropped.
    static constexpr size_t kMinimumChainPoints = 3;

    explicit SVGPathReader(MessageSink sink);

    /// Appends one list per subpath of `pathData` to `chains`. Each distinct message is
    /// reported once per call, so a path full of curves gives one message, not thousands.
    void Read(std::string_view pathData, std::vector<PointList>& chains);

private:
    static bool IsCommandLetter(char c);
    static bool IsWhiteSpace(char c);
    static bool CanStartNumber(char c);
    static bool TakesArguments(char command);

    bool AtEnd() const { return m_Position >= m_Text.size(); }
    void SkipWhiteSpace();
    /// Reads an SVG number at the cursor (white space first skipped). On failure nothing
    /// is consumed and `value` is 0.
    bool ReadNumber(double& value);
    /// A number where a coordinate is due. False when a stray character stands in its
    /// place; a number missing at the end of the text counts as 0.
    bool ReadCoordinate(double& value);
    bool ReadCoordinatePair(Vector2d& pair);
    /// White space, then at most one comma. True when the text ended during it.
    bool SkipSeparator();
    /// Drops the unreadable character at the cursor and whatever follows it up to the next
    /// number, command letter or the end, so a malformed number never stalls the reader.
    void SkipMalformedText();
    void SkipToNextCommand();

    void ActOn(char command);
    /// A coordinate pair, made absolute; false (and the bad text skipped) when unreadable.
    bool ReadPoint(bool relative, Vector2d& point);
    void MoveTo(bool relative);
    void LineTo(bool relative);
    /// H and V: one coordinate replaces (or moves) x or y of the current point.
    void AxisLineTo(double Vector2d::*axis, bool relative);
    void ClosePath();
    void ReportUnsupported(char command);
    void WarnWhenNoSubpath();
    void AppendPoint(const Vector2d& point);
    void EmitCurrentList();
    void Report(const std::string& message);

    MessageSink m_Sink;
    std::set<std::string> m_Reported;
    std::string_view m_Text;
    size_t m_Position = 0;
    std::vector<PointList>* m_Chains = nullptr;
    Vector2d m_Current, m_SubpathStart;
    PointList m_CurrentList;
    bool m_SubpathClosed = true;
    char m_Command = 0;
};

/*
 * Turns script text into a list of events in time order. ParseScript takes the text line by line,
 * cuts comments and splits what is left on whitespace: the first word is the time, the second the
 * verb, and the verb decides how many words may follow and how they are read. The first bad line
 * ends the parse, and the events gathered before it are dropped. Blank and comment-only lines
 * yield no event but still count as lines.
 */
#include "app/Script.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "platform/Format.h"

namespace {
// KeyFromName and KeyNameList both read this table, so a new row is accepted in scripts and listed
// in the error line at once.
const std::pair<const char*, Key> kKeyNames[] = {
    {"A", Key::A},       {"S", Key::S},           {"D", Key::D},        {"F", Key::F},
    {"J", Key::J},       {"K", Key::K},           {"L", Key::L},        {"1", Key::Num1},
    {"2", Key::Num2},    {"3", Key::Num3},        {"Q", Key::Q},        {"W", Key::W},
    {"E", Key::E},       {"R", Key::R},           {"T", Key::T},        {"Escape", Key::Escape},
    {"Back", Key::Back}, {"Return", Key::Return}, {"Space", Key::Space}};
// The names a script may use, for its error line.
std::string KeyNameList() {
    std::string out;
    for (auto& [name, key] : kKeyNames) out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}
}  // namespace

// Both sides are lowercased before comparing, so "escape" and "ESCAPE" find the same key; the
// first matching row wins.
std::optional<Key> KeyFromName(const std::string& n) {
    for (auto& [name, key] : kKeyNames) {
        std::string a = name, b = n;
        std::transform(a.begin(), a.end(), a.begin(), ::tolower);
        std::transform(b.begin(), b.end(), b.begin(), ::tolower);
        if (a == b) return key;
    }
    return std::nullopt;
}

namespace {
// Times are kept in doubles and positions in floats: each must be finite once converted.
bool Time(const std::string& s, double& out) {
    return ParseDoubleNumber(s, 0, std::numeric_limits<double>::max(), out);
}
bool Coordinate(const std::string& s, float& out) {
    return ParseFloatNumber(s, -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::max(), out);
}
}  // namespace

std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    // A UTF-8 byte-order mark (an editor's) is no part of the first line, and every usual
    // line end counts: LF, CR LF and a lone CR (old Mac files).
    std::string_view rest = text;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    int lineNo = 0;
    while (!rest.empty()) {
        const size_t end = rest.find_first_of("\r\n");
        std::string line(rest.substr(0, end));
        // The last line may have no line end: end is then npos, and the whole rest is consumed.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        if (rest.substr(0, 2) == "\r\n")
            rest.remove_prefix(2);
        else if (!rest.empty())
            rest.remove_prefix(1);
        ++lineNo;
        size_t hash = line.find('#');
        // A '#' cuts even inside a word: "1 press a#b" gives the path "a".
        if (hash != std::string::npos) line = line.substr(0, hash);
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = EscapeUnprintable("script line " + std::to_string(lineNo) + ": " + why + ": " +
                                      line);
            return std::nullopt;
        };
        ScriptEvent e;
        e.line = lineNo;
        if (!Time(w[0], e.time)) return fail("expected a time in seconds");
        if (w.size() < 2) return fail("missing verb");
        const std::string& verb = w[1];
        // The exact word count is tested first, which keeps both indexes in range and refuses
        // extra words: tap (at 2) needs 4 words, down (at 3) needs 5.
        auto coords = [&](size_t at) {
            return w.size() == at + 2 && Coordinate(w[at], e.x) && Coordinate(w[at + 1], e.y);
        };
        if (verb == "tap") {
            e.verb = ScriptEvent::Verb::Tap;
            if (!coords(2)) return fail("expected: TIME tap X Y");
        } else if (verb == "down" || verb == "move" || verb == "up") {
            e.verb = verb == "down"   ? ScriptEvent::Verb::Down
                     : verb == "move" ? ScriptEvent::Verb::Move
                                      : ScriptEvent::Verb::Up;
            long long f = 0;
            if (w.size() < 3 || !ParseWholeNumber(w[2], 0, 1000, f))
                return fail("expected: TIME " + verb + " FINGER X Y (FINGER 0 to 1000)");
            e.finger = static_cast<int>(f);
            if (!coords(3)) return fail("expected: TIME " + verb + " FINGER X Y");
        } else if (verb == "key") {
            e.verb = ScriptEvent::Verb::Key;
            auto k = w.size() == 3 ? KeyFromName(w[2]) : std::nullopt;
            if (!k) return fail("expected: TIME key NAME (" + KeyNameList() + ")");
            e.key = *k;
        } else if (verb == "press") {
            e.verb = ScriptEvent::Verb::Press;
            if (w.size() != 3) return fail("expected: TIME press PATH");
            e.path = w[2];
        } else if (verb == "hide") {
            e.verb = ScriptEvent::Verb::Hide;
            // The range starts at 0, so the last test is what turns a zero length away.
            if (w.size() != 3 || !ParseDoubleNumber(w[2], 0, 86400, e.seconds) || e.seconds <= 0)
                return fail("expected: TIME hide SECONDS (up to 86400)");
        } else {
            return fail("unknown verb " + verb);
        }
        events.push_back(e);
    }
    // Lines may come in any time order; the stable sort keeps events of equal time, such as a down
    // and an up both at 1.5, as the script wrote them.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

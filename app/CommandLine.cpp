/*
 * Turns the argument list into a CommandLine and holds the help text for it. ParseCommandLine
 * makes one pass from left to right, and an option that takes a value pulls it from the next
 * argument before its branch checks it. The first problem ends the pass with nullopt and a message
 * in `error`, so a caller gets no half-filled result. File paths and scene names are passed on
 * unchecked.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

// A new option needs a line here as well as a branch in ParseCommandLine. --help has no branch
// there, because main handles it before parsing.
std::string Usage() {
    return "usage: freewheel [options]\n"
           "  --headless          run without a window or sound, on a simulated clock\n"
           "  --frames N          stop after N frames\n"
           "  --frame-step S      seconds per frame on a simulated clock (default 1/60 when headless)\n"
           "  --data-dir DIR      where saved data and service logs live (default $XDG_DATA_HOME/freewheel)\n"
           "  --log FILE          also write the log to FILE\n"
           "  --seed N            seed of the shared random generator\n"
           "  --input-script FILE play timed input from FILE (keys, axes, touches, UI clicks, pause, quit)\n"
           "  --settings FILE     settings of the outside services' stand-ins, over content/settings.json\n"
           "  --remote-config F   remote configuration values from F, or 'off' for a service that never answers\n"
           "  --scene NAME        open NAME after the start-up in place of the first scene\n"
           "  --device D          desktop (keyboard) or mobile (touch, driven by the mouse)\n"
           "  --screenshot FILE   write the last frame as PNG (window runs)\n"
           "  --help              show this text\n";
}

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it can't use, so the end pointer must be checked
    // too: "12x" yields 12 without an error but leaves p at the x. Empty text and leading spaces
    // fail, as does a minus sign for the unsigned types.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures `i` by reference, so taking a value also moves the loop past it: with
        // {"--frames", "5"} it reads index 1 and the next round starts at 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, cl.frames)) {
                error = "--frames takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--frame-step") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            // Written as !(s > 0) so that NaN, which from_chars reads from "nan", is refused as
            // well; "inf" fails the upper bound.
            if (!ParseNumber(v, s) || !(s > 0) || s > 10) {
                error = "--frame-step takes seconds in (0, 10], not '" + v + "'";
                return std::nullopt;
            }
            cl.frameStep = s;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(cl.logFile)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint32_t s = 0;
            if (!ParseNumber(v, s)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            cl.seed = s;
        } else if (a == "--input-script") {
            if (!value(cl.inputScript)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(cl.settingsFile)) return std::nullopt;
        } else if (a == "--remote-config") {
            if (!value(cl.remoteConfig)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--device") {
            if (!value(cl.device)) return std::nullopt;
            if (cl.device != "desktop" && cl.device != "mobile") {
                error = "--device takes desktop or mobile, not '" + cl.device + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // A repeated option is no error: the last value wins.
    return cl;
}

}  // namespace app

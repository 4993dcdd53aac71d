// The terminal's input decoded into the front end's events.
#include "input.h"

#include "playfield.h"

namespace grevo::terminal {

namespace {

constexpr char kEscape = '\x1b';

std::optional<std::int16_t> arrowOf(char final) {
    switch (final) {
        case 'A':
            return kKeyUp;
        case 'B':
            return kKeyDown;
        case 'C':
            return kKeyRight;
        case 'D':
            return kKeyLeft;
        default:
            return std::nullopt;
    }
}

// The keypad in application mode sends its digits as SS3 letters; 8, 2, 6 and 4 are its arrows.
std::optional<std::int16_t> keypadArrowOf(char final) {
    switch (final) {
        case 'x':
            return kKeyUp;
        case 'r':
            return kKeyDown;
        case 'v':
            return kKeyRight;
        case 't':
            return kKeyLeft;
        default:
            return std::nullopt;
    }
}

// A plain byte as the desktop's key codes have it: letters and digits by their upper-case ASCII
// code, and the few other keys the window knows.
std::optional<Input> plainKey(unsigned char byte) {
    if (byte == 0x03) {
        return Input{InputKind::Quit};
    }
    if (byte == 0x1a) {
        return Input{InputKind::Suspend};
    }
    if (byte == 'q') {
        return Input{InputKind::Quit};
    }
    std::int16_t code = 0;
    if (byte >= 'a' && byte <= 'z') {
        code = static_cast<std::int16_t>(byte - 'a' + 'A');
    } else if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == ' ') {
        code = byte;
    } else if (byte == '\r' || byte == '\n') {
        code = 13;
    } else if (byte == '\t') {
        code = 9;
    } else if (byte == 0x7f || byte == 0x08) {
        code = 8;
    } else {
        return std::nullopt;
    }
    return Input{InputKind::Key, code};
}

// in: the parameters of an SGR mouse report ("0;12;5") and its final byte.
std::optional<Input> mouseOf(std::string_view parameters, char final) {
    int values[3] = {0, 0, 0};
    int n = 0;
    for (char c : parameters) {
        if (c == ';') {
            if (++n == 3) {
                return std::nullopt;
            }
        } else if (c >= '0' && c <= '9') {
            values[n] = values[n] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    // A press ('M') of the left button, without motion or the wheel's bits.
    if (final != 'M' || n != 2 || (values[0] & ~0x1c) != 0) {
        return std::nullopt;
    }
    return Input{InputKind::Click, 0, values[2] - 1, values[1] - 1};
}

}  // namespace

void InputReader::feed(std::string_view bytes) {
    bytes_ += bytes;
}

std::optional<Input> InputReader::next(bool flush) {
    while (!bytes_.empty()) {
        if (bytes_[0] != kEscape) {
            const auto byte = static_cast<unsigned char>(bytes_[0]);
            bytes_.erase(0, 1);
            if (std::optional<Input> key = plainKey(byte)) {
                return key;
            }
            continue;
        }
        if (bytes_.size() < 2) {
            if (flush) {
                bytes_.clear();  // a lone Escape: the game has no use for it
            }
            return std::nullopt;
        }
        if (bytes_[1] == 'O') {
            if (bytes_.size() < 3) {
                if (flush) {
                    bytes_.clear();
                }
                return std::nullopt;
            }
            const char final = bytes_[2];
            bytes_.erase(0, 3);
            if (auto arrow = arrowOf(final)) {
                return Input{InputKind::Key, *arrow};
            }
            if (auto arrow = keypadArrowOf(final)) {
                return Input{InputKind::Key, *arrow};
            }
            if (final == 'M') {
                return Input{InputKind::Key, 13};  // the keypad's Enter
            }
            continue;
        }
        if (bytes_[1] == kEscape) {
            bytes_.erase(0, 1);  // a lone Escape, the next sequence come right after it
            continue;
        }
        if (bytes_[1] != '[') {
            bytes_.erase(0, 2);  // Alt with a key: nothing of the game's
            continue;
        }
        // A control sequence: parameter bytes, intermediate bytes, then one final byte.
        std::size_t end = 2;
        while (end < bytes_.size() && (static_cast<unsigned char>(bytes_[end]) < 0x40 ||
                                       static_cast<unsigned char>(bytes_[end]) > 0x7e)) {
            ++end;
        }
        if (end == bytes_.size()) {
            if (flush) {
                bytes_.clear();
            }
            return std::nullopt;
        }
        const std::string body = bytes_.substr(2, end - 2);
        const char final = bytes_[end];
        bytes_.erase(0, end + 1);
        if (body.empty() && final == 'I') {
            return Input{InputKind::FocusIn};
        }
        if (body.empty() && final == 'O') {
            return Input{InputKind::FocusOut};
        }
        if (!body.empty() && body[0] == '<') {
            if (auto click = mouseOf(std::string_view(body).substr(1), final)) {
                return click;
            }
            continue;
        }
        // Arrows with no parameters or with a modifier ("1;5"), as both cursor modes send them.
        if (auto arrow = arrowOf(final); arrow && (body.empty() || body.starts_with("1;"))) {
            return Input{InputKind::Key, *arrow};
        }
    }
    return std::nullopt;
}

}  // namespace grevo::terminal

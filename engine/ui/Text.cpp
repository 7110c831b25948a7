/*
 * Splits text with colour tags into runs of a single colour. `Tokenize` cuts the source into
 * literals and tags, and `ParseRichText` first pairs the tags, then walks the tokens with a stack
 * of colours. Tags without a partner are kept as visible text, so malformed markup loses no
 * characters. `Runs` and `PlainText` both go through this parse when rich text is on.
 */
#include "engine/ui/Text.h"

#include <optional>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `raw` is a view into the source string, which must outlive the tokens. It keeps a tag's exact
// spelling for when the tag has to be shown as text.
struct Token {
    enum Kind { Literal, Open, Close } kind;
    std::string_view raw;
    glm::vec4 color{1.0f};  // for Open
    bool matched = false;
};

/// Reads an opening tag at the start of `s`: its length and colour.
std::optional<std::pair<std::size_t, glm::vec4>> ReadOpen(std::string_view s, float baseAlpha) {
    if (!s.starts_with(kOpen)) return std::nullopt;
    std::size_t digits = 0;
    while (kOpen.size() + digits < s.size() && HexDigit(s[kOpen.size() + digits]) >= 0) ++digits;
    std::size_t end = kOpen.size() + digits;
    // Only six or eight digits followed directly by `>` make a tag; anything else stays literal.
    if ((digits != 6 && digits != 8) || end >= s.size() || s[end] != '>') return std::nullopt;
    float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < digits / 2; ++i) {
        int hi = HexDigit(s[kOpen.size() + 2 * i]), lo = HexDigit(s[kOpen.size() + 2 * i + 1]);
        // Digits `80` give 8 * 16 + 0 = 128, or about 0.5. With six digits the fourth channel
        // stays 1, so the text keeps the base alpha.
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return std::pair{end + 1,
                     glm::vec4(channel[0], channel[1], channel[2], channel[3] * baseAlpha)};
}

std::vector<Token> Tokenize(std::string_view source, float baseAlpha) {
    std::vector<Token> tokens;
    std::size_t literalStart = 0, i = 0;
    // Emits the text since the last tag, if there is some. It must run before a tag is pushed and
    // once more at the end, or that text would be lost.
    auto flushLiteral = [&](std::size_t end) {
        if (end > literalStart) {
            tokens.push_back({Token::Literal, source.substr(literalStart, end - literalStart)});
        }
    };
    while (i < source.size()) {
        std::string_view rest = source.substr(i);
        if (source[i] == '<') {
            if (auto open = ReadOpen(rest, baseAlpha)) {
                flushLiteral(i);
                tokens.push_back({Token::Open, rest.substr(0, open->first), open->second});
                i += open->first;
                literalStart = i;
                continue;
            }
            if (rest.starts_with(kClose)) {
                flushLiteral(i);
                tokens.push_back({Token::Close, rest.substr(0, kClose.size())});
                i += kClose.size();
                literalStart = i;
                continue;
            }
        }
        // A `<` that starts no valid tag passes through here and joins the literal around it.
        ++i;
    }
    flushLiteral(source.size());
    return tokens;
}

}  // namespace

std::vector<TextRun> Text::ParseRichText(std::string_view source, glm::vec4 baseColor) {
    std::vector<Token> tokens = Tokenize(source, baseColor.a);

    // Indices of opening tags still waiting for a partner. A closing tag takes the latest one, so
    // in `<color=#FF0000>a<color=#00FF00>b</color>` the green tag is paired and the red one is
    // shown as text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close && !open.empty()) {
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }

    std::vector<TextRun> runs;
    // The base colour stays at the bottom: a matched close always follows its own open, so the
    // stack never empties and `back()` is valid.
    std::vector<glm::vec4> colors{baseColor};
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        // Neighbouring pieces of equal colour merge, so an unmatched tag joins the text beside it
        // in one run.
        if (!runs.empty() && runs.back().color == colors.back()) {
            runs.back().text += text;
        } else {
            runs.push_back({std::string(text), colors.back()});
        }
    };
    for (const Token& token : tokens) {
        if (!token.matched) {
            append(token.raw);
        } else if (token.kind == Token::Open) {
            colors.push_back(token.color);
        } else {
            colors.pop_back();
        }
    }
    return runs;
}

std::vector<TextRun> Text::Runs() const {
    if (richText) return ParseRichText(text, color);
    // Empty text gives no runs, the same as the rich path.
    if (text.empty()) return {};
    return {{text, color}};
}

std::string Text::PlainText() const {
    if (!richText) return text;
    std::string plain;
    for (const TextRun& run : Runs()) plain += run.text;
    return plain;
}

}  // namespace engine

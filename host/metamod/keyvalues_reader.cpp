#include "keyvalues_reader.h"

#include <cctype>

namespace simhost {

namespace {

bool SameIgnoringCase(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Deep nesting in a loader file is nonsense; the limit keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 32;

struct Token {
    enum Kind { End, Open, Close, Text } kind = End;
    std::string text;
    int line = 1;
};

class Tokenizer {
public:
    explicit Tokenizer(const std::string &text) : text_(text) {}

    bool Next(Token *token, std::string *error) {
        SkipBlanksAndComments();
        token->line = line_;
        token->text.clear();
        if (pos_ >= text_.size()) {
            token->kind = Token::End;
            return true;
        }
        char c = text_[pos_];
        if (c == '{' || c == '}') {
            token->kind = c == '{' ? Token::Open : Token::Close;
            ++pos_;
            return true;
        }
        token->kind = Token::Text;
        if (c == '"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"') {
                if (text_[pos_] == '\n') {
                    *error = "line " + std::to_string(token->line) + ": unterminated quoted string";
                    return false;
                }
                token->text += text_[pos_++];
            }
            if (pos_ >= text_.size()) {
                *error = "line " + std::to_string(token->line) + ": unterminated quoted string";
                return false;
            }
            ++pos_;
            return true;
        }
        while (pos_ < text_.size()) {
            char d = text_[pos_];
            if (std::isspace(static_cast<unsigned char>(d)) || d == '"' || d == '{' || d == '}') break;
            if (d == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') break;
            token->text += d;
            ++pos_;
        }
        return true;
    }

private:
    void SkipBlanksAndComments() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    const std::string &text_;
    size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
public:
    explicit Parser(const std::string &text) : tokens_(text) {}

    // Reads entries up to the end of the text (depth 0) or the closing brace of a block.
    bool ReadEntries(std::vector<KeyValuesNode> *out, int depth, std::string *error) {
        for (;;) {
            Token key;
            if (!tokens_.Next(&key, error)) return false;
            if (key.kind == Token::End) {
                if (depth > 0) {
                    *error = "line " + std::to_string(key.line) + ": missing '}' at end of file";
                    return false;
                }
                return true;
            }
            if (key.kind == Token::Close) {
                if (depth == 0) {
                    *error = "line " + std::to_string(key.line) + ": '}' without a block to close";
                    return false;
                }
                return true;
            }
            if (key.kind == Token::Open) {
                *error = "line " + std::to_string(key.line) + ": '{' where a key was expected";
                return false;
            }
            Token value;
            if (!tokens_.Next(&value, error)) return false;
            KeyValuesNode node;
            node.key = key.text;
            if (value.kind == Token::Text) {
                node.value = value.text;
            } else if (value.kind == Token::Open) {
                if (depth + 1 > kMaxDepth) {
                    *error = "line " + std::to_string(value.line) + ": blocks nested too deeply";
                    return false;
                }
                node.isBlock = true;
                if (!ReadEntries(&node.children, depth + 1, error)) return false;
            } else {
                *error = "line " + std::to_string(key.line) + ": key \"" + key.text.substr(0, 64) + "\" has no value";
                return false;
            }
            out->push_back(std::move(node));
        }
    }

private:
    Tokenizer tokens_;
};

}  // namespace

const KeyValuesNode *KeyValuesNode::Find(const std::string &childKey) const {
    for (const KeyValuesNode &child : children) {
        if (SameIgnoringCase(child.key, childKey)) return &child;
    }
    return nullptr;
}

bool ParseKeyValues(const std::string &text, std::vector<KeyValuesNode> *out, std::string *error) {
    std::vector<KeyValuesNode> entries;
    std::string why;
    Parser parser(text);
    if (!parser.ReadEntries(&entries, 0, &why)) {
        if (error) *error = why;
        out->clear();
        return false;
    }
    *out = std::move(entries);
    return true;
}

}  // namespace simhost

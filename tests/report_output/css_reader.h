#pragma once
// A reader of style sheets made of class rules, following the tokenizer of
// CSS Syntax Level 3: comments dropped, escapes decoded, strings, blocks and
// functions taken whole, a declaration ended only by a ";" or "}" outside
// them.  The text is UTF-8, as a browser holds it after decoding the page.
#include <string>
#include <utility>
#include <vector>

namespace output_test {

struct CssRule {
  std::string selector;  // the class name, decoded
  std::vector<std::pair<std::string, std::string>> declarations;  // name, value with escapes decoded
};

class CssReader {
 public:
  explicit CssReader(std::string text) : s_(std::move(text)) {}

  // False when the text is anything but a list of ".name { ... }" rules.
  bool Read(std::vector<CssRule>& rules) {
    for (;;) {
      SkipBlanks();
      if (at_ >= s_.size()) return true;
      CssRule rule;
      if (s_[at_++] != '.' || !StartsIdent(at_)) return false;
      rule.selector = Ident();
      SkipBlanks();
      if (at_ >= s_.size() || s_[at_++] != '{') return false;
      for (;;) {
        SkipBlanks();
        if (at_ >= s_.size()) return false;
        if (s_[at_] == '}') {
          ++at_;
          break;
        }
        if (s_[at_] == ';') {
          ++at_;
          continue;
        }
        if (!StartsIdent(at_)) return false;
        std::string name = Ident();
        SkipBlanks();
        if (at_ >= s_.size() || s_[at_++] != ':') return false;
        std::string value;
        if (!Value(value, 0)) return false;
        while (!value.empty() && IsBlank(value.back())) value.pop_back();
        const size_t first = value.find_first_not_of(" \t\r\n\f");
        rule.declarations.emplace_back(name, first == std::string::npos ? "" : value.substr(first));
      }
      rules.push_back(rule);
    }
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
  static bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
  static bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  }
  static bool IsName(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-'; }
  bool ValidEscape(size_t i) const { return i + 1 < s_.size() && s_[i] == '\\' && s_[i + 1] != '\n'; }
  bool StartsIdent(size_t i) const {
    if (i >= s_.size()) return false;
    if (s_[i] == '-') return i + 1 < s_.size() && (IsNameStart(s_[i + 1]) || s_[i + 1] == '-' || ValidEscape(i + 1));
    return IsNameStart(s_[i]) || ValidEscape(i);
  }

  void SkipComment() {
    while (s_.compare(at_, 2, "/*") == 0) {
      const size_t end = s_.find("*/", at_ + 2);
      at_ = end == std::string::npos ? s_.size() : end + 2;
    }
  }
  void SkipBlanks() {
    for (;;) {
      SkipComment();
      if (at_ < s_.size() && IsBlank(s_[at_]))
        ++at_;
      else
        return;
    }
  }

  static void AppendUtf8(std::string& out, unsigned long code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
      out += char(code);
    } else if (code < 0x800) {
      out += char(0xC0 | (code >> 6));
      out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    } else {
      out += char(0xF0 | (code >> 18));
      out += char(0x80 | ((code >> 12) & 0x3F));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    }
  }
  // The escape at at_ (a backslash), decoded.
  void Escape(std::string& out) {
    ++at_;
    if (at_ >= s_.size()) {
      AppendUtf8(out, 0xFFFD);
      return;
    }
    if (IsHex(s_[at_])) {
      unsigned long code = 0;
      for (int n = 0; n < 6 && at_ < s_.size() && IsHex(s_[at_]); ++n, ++at_)
        code = code * 16 + std::stoul(std::string(1, s_[at_]), nullptr, 16);
      if (at_ < s_.size() && IsBlank(s_[at_])) ++at_;
      AppendUtf8(out, code);
      return;
    }
    out += s_[at_++];
  }
  std::string Ident() {
    std::string out;
    while (at_ < s_.size()) {
      if (ValidEscape(at_))
        Escape(out);
      else if (IsName(s_[at_]))
        out += s_[at_++];
      else
        break;
    }
    return out;
  }
  // A string token, written back with its quotes and its content decoded;
  // false for a string that a line end breaks.
  bool String(std::string& out) {
    const char quote = s_[at_++];
    out += quote;
    while (at_ < s_.size() && s_[at_] != quote) {
      if (s_[at_] == '\n') return false;
      if (s_[at_] == '\\' && at_ + 1 < s_.size() && s_[at_ + 1] == '\n') {
        at_ += 2;
      } else if (s_[at_] == '\\') {
        Escape(out);
      } else {
        out += s_[at_++];
      }
    }
    if (at_ >= s_.size()) return false;
    out += s_[at_++];
    return true;
  }
  // Component values up to the end of the declaration (depth 0) or of the
  // block that `close` ends.
  bool Value(std::string& out, char close) {
    while (at_ < s_.size()) {
      SkipComment();
      if (at_ >= s_.size()) break;
      const char c = s_[at_];
      if (close == 0 && (c == ';' || c == '}')) {
        if (c == ';') ++at_;
        return true;
      }
      if (c == close) {
        out += s_[at_++];
        return true;
      }
      if (c == '"' || c == '\'') {
        if (!String(out)) return false;
      } else if (c == '\\') {
        if (!ValidEscape(at_)) return false;  // a delimiter that escapes nothing
        Escape(out);
      } else if (c == '(' || c == '[' || c == '{') {
        out += s_[at_++];
        if (!Value(out, c == '(' ? ')' : c == '[' ? ']' : '}')) return false;
      } else if (c == ')' || c == ']' || (close != 0 && c == '}')) {
        return false;  // a closing bracket that closes nothing
      } else {
        out += s_[at_++];
      }
    }
    return close == 0;
  }

  std::string s_;
  size_t at_ = 0;
};

}  // namespace output_test

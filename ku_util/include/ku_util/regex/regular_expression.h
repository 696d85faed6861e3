// Perl-compatible regular expression over standard strings.
//
// The compiled pattern lives behind a private implementation, so users of
// this header never see the regular-expression engine.
#ifndef KU_UTIL_REGEX_REGULAR_EXPRESSION_H
#define KU_UTIL_REGEX_REGULAR_EXPRESSION_H

#include <memory>
#include <string>

namespace ku_util {
namespace regex {

class RegularExpression {
public:
    enum AnchorType {
        UNANCHORED = 0,
        ANCHOR_START = 1,
        ANCHOR_BOTH = 2
    };

    RegularExpression();
    RegularExpression(const std::string& pattern, bool case_sensitive = true);
    RegularExpression(const RegularExpression& other);
    RegularExpression& operator=(const RegularExpression& other);
    ~RegularExpression();

    /// Compiles the pattern. On failure (empty pattern or a compile error)
    /// the previous pattern stays in force and getError() tells why.
    bool setPattern(const std::string& pattern, bool case_sensitive = true);
    /// The pattern in force; empty when none has compiled.
    std::string getPattern() const;
    const std::string& getError() const;

    bool fullMatch(const std::string& text) const;
    /// Whole-text match that copies group n into capture n. Slots left at
    /// noArg() are not filled; a group that did not take part gives "".
    bool fullMatch(const std::string& text,
                   std::string& capture1,
                   std::string& capture2 = noArg(),
                   std::string& capture3 = noArg(),
                   std::string& capture4 = noArg(),
                   std::string& capture5 = noArg(),
                   std::string& capture6 = noArg(),
                   std::string& capture7 = noArg(),
                   std::string& capture8 = noArg(),
                   std::string& capture9 = noArg(),
                   std::string& capture10 = noArg(),
                   std::string& capture11 = noArg(),
                   std::string& capture12 = noArg(),
                   std::string& capture13 = noArg(),
                   std::string& capture14 = noArg(),
                   std::string& capture15 = noArg(),
                   std::string& capture16 = noArg()) const;
    /// Match with the given anchoring; consumed receives the length of the
    /// match and is left alone when nothing matched.
    bool match(const std::string& text, AnchorType anchor, int& consumed) const;

    /// Marks a capture slot that is not in use.
    static std::string& noArg();

private:
    class Implementation;
    std::unique_ptr<Implementation> _impl;
};

} // namespace regex
} // namespace ku_util

#endif // KU_UTIL_REGEX_REGULAR_EXPRESSION_H

#include <ku_util/regex/regular_expression.h>

#include <pcrecpp.h>

namespace ku_util {
namespace regex {

class RegularExpression::Implementation {
public:
    explicit Implementation(RegularExpression* self) : _self(self) {}

    RegularExpression* _self;
    bool _is_case_sensitive = true;
    std::unique_ptr<pcrecpp::RE> _regex;
    std::string _error_description;
};

namespace {

constexpr int max_captures = 16;

pcrecpp::RE::Anchor toEngineAnchor(RegularExpression::AnchorType anchor)
{
    switch (anchor) {
    case RegularExpression::ANCHOR_START:
        return pcrecpp::RE::ANCHOR_START;
    case RegularExpression::ANCHOR_BOTH:
        return pcrecpp::RE::ANCHOR_BOTH;
    default:
        return pcrecpp::RE::UNANCHORED;
    }
}

} // namespace

RegularExpression::RegularExpression() : _impl(new Implementation(this)) {}

RegularExpression::RegularExpression(const std::string& pattern, bool case_sensitive)
    : _impl(new Implementation(this))
{
    setPattern(pattern, case_sensitive);
}

RegularExpression::RegularExpression(const RegularExpression& other)
    : _impl(new Implementation(this))
{
    setPattern(other.getPattern(), other._impl->_is_case_sensitive);
}

RegularExpression& RegularExpression::operator=(const RegularExpression& other)
{
    if (this != &other) {
        std::unique_ptr<Implementation> fresh(new Implementation(this));
        const std::string pattern = other.getPattern();
        const bool case_sensitive = other._impl->_is_case_sensitive;
        _impl = std::move(fresh);
        setPattern(pattern, case_sensitive);
    }
    return *this;
}

RegularExpression::~RegularExpression() = default;

bool RegularExpression::setPattern(const std::string& pattern, bool case_sensitive)
{
    if (pattern.empty()) {
        _impl->_error_description = "Empty pattern is invalid";
        return false;
    }

    pcrecpp::RE_Options options;
    options.set_caseless(!case_sensitive);
    std::unique_ptr<pcrecpp::RE> compiled(new pcrecpp::RE(pattern, options));
    if (!compiled->error().empty()) {
        _impl->_error_description = compiled->error();
        return false;
    }

    _impl->_regex = std::move(compiled);
    _impl->_is_case_sensitive = case_sensitive;
    _impl->_error_description.clear();
    return true;
}

std::string RegularExpression::getPattern() const
{
    return _impl->_regex ? _impl->_regex->pattern() : std::string();
}

const std::string& RegularExpression::getError() const
{
    return _impl->_error_description;
}

bool RegularExpression::fullMatch(const std::string& text) const
{
    return _impl->_regex && _impl->_regex->FullMatch(text);
}

bool RegularExpression::fullMatch(const std::string& text,
                                  std::string& capture1, std::string& capture2,
                                  std::string& capture3, std::string& capture4,
                                  std::string& capture5, std::string& capture6,
                                  std::string& capture7, std::string& capture8,
                                  std::string& capture9, std::string& capture10,
                                  std::string& capture11, std::string& capture12,
                                  std::string& capture13, std::string& capture14,
                                  std::string& capture15, std::string& capture16) const
{
    if (!_impl->_regex) {
        return false;
    }

    std::string* const captures[max_captures] = {
        &capture1, &capture2, &capture3, &capture4, &capture5, &capture6,
        &capture7, &capture8, &capture9, &capture10, &capture11, &capture12,
        &capture13, &capture14, &capture15, &capture16};

    // Slots marked noArg() in front of a used one become null targets, which
    // the engine accepts without storing; trailing ones are not passed at all,
    // so a pattern with fewer groups than slots still matches.
    pcrecpp::Arg args[max_captures];
    const pcrecpp::Arg* arg_ptrs[max_captures];
    int count = 0;
    for (int i = 0; i < max_captures; ++i) {
        if (captures[i] != &noArg()) {
            args[i] = pcrecpp::Arg(captures[i]);
            count = i + 1;
        }
        arg_ptrs[i] = &args[i];
    }

    int consumed = 0;
    return _impl->_regex->DoMatch(text, pcrecpp::RE::ANCHOR_BOTH, &consumed, arg_ptrs, count);
}

bool RegularExpression::match(const std::string& text, AnchorType anchor, int& consumed) const
{
    if (!_impl->_regex) {
        return false;
    }
    return _impl->_regex->DoMatch(text, toEngineAnchor(anchor), &consumed, nullptr, 0);
}

std::string& RegularExpression::noArg()
{
    static std::string no_arg;
    return no_arg;
}

} // namespace regex
} // namespace ku_util

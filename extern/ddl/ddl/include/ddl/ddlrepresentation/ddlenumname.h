// The (name, value) pairs of an enum and the predicate that finds one by
// its name.
#ifndef DDL_DDLREPRESENTATION_DDLENUMNAME_H
#define DDL_DDLREPRESENTATION_DDLENUMNAME_H

#include <string>
#include <utility>
#include <vector>

namespace ddl
{

/// (element name, value text), in definition order.
typedef std::vector<std::pair<std::string, std::string>> EnumNameValueVec;

/// Matches a pair whose name equals the held name exactly.
class tEnumName
{
public:
    explicit tEnumName(const std::string& name) : _name(name) {}

    bool operator()(const std::pair<std::string, std::string>& name_value) const
    {
        return name_value.first == _name;
    }

private:
    std::string _name;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLENUMNAME_H

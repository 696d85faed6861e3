#include <ddl/ddlrepresentation/ddlheader.h>

#include <ddl/ddlrepresentation/ddlextdeclaration.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include "owned_list.h"

#include <ku_util/regex/regular_expression.h>
#include <ku_util/strings/strings_numeric.h>

#include <utility>

namespace ddl
{

namespace
{

/// The accepted date forms, tried in this order: yyyymmdd, dd-mm-yyyy,
/// yyyy-mm-dd, dd.mm.yyyy.
const char* const strRegExDate[] = {
    "^(\\d{4})(\\d{2})(\\d{2})$",
    "^(\\d{2})-(\\d{2})-(\\d{4})$",
    "^(\\d{4})-(\\d{2})-(\\d{2})$",
    "^(\\d{2})\\.(\\d{2})\\.(\\d{4})$",
};

/// Whether the form at index starts with the year.
bool yearFirst(size_t index)
{
    return index == 0 || index == 2;
}

} // namespace

DDLHeader::DDLHeader(const DDLVersion& language_version, const std::string& author,
                     const ku_util::datetime::Date& date_creation,
                     const ku_util::datetime::Date& date_change, const std::string& description,
                     DDLExtDeclarationVec ext_declarations)
    : _language_version(language_version), _author(author), _date_creation(date_creation),
      _date_change(date_change), _description(description),
      _ext_declarations(std::move(ext_declarations)), _initialized(true)
{
}

DDLHeader::DDLHeader(DDLHeader&& other) noexcept : DDLHeader()
{
    swap(*this, other);
}

DDLHeader& DDLHeader::operator=(DDLHeader other) noexcept
{
    swap(*this, other);
    return *this;
}

DDLHeader::~DDLHeader()
{
    detail::deleteOwned(_ext_declarations);
}

Result DDLHeader::create(const DDLVersion& language_version, const std::string& author,
                         const ku_util::datetime::Date& date_creation,
                         const ku_util::datetime::Date& date_change, const std::string& description,
                         DDLExtDeclarationVec ext_declarations)
{
    _language_version = language_version;
    _author = author;
    _date_creation = date_creation;
    _date_change = date_change;
    _description = description;
    setExtDeclarations(std::move(ext_declarations));
    _initialized = true;
    return Result();
}

Result DDLHeader::accept(IDDLVisitor* visitor) const
{
    return visitor->visit(this);
}

Result DDLHeader::accept(IDDLChangeVisitor* visitor)
{
    return visitor->visit(this);
}

const std::string& DDLHeader::getName() const
{
    static const std::string name("Header");
    return name;
}

void DDLHeader::setExtDeclarations(DDLExtDeclarationVec ext_declarations)
{
    detail::replaceOwned(_ext_declarations, std::move(ext_declarations));
}

void DDLHeader::addExtDeclaration(DDLExtDeclaration* ext_declaration, int position)
{
    detail::insertOwned(_ext_declarations, ext_declaration, position);
}

Result DDLHeader::removeExtDeclaration(const std::string& key)
{
    return detail::removeOwned(_ext_declarations, key);
}

ku_util::datetime::Date DDLHeader::dateFromString(const std::string& date)
{
    ku_util::datetime::Date result(1900, 1, 1);
    for (size_t index = 0; index < sizeof(strRegExDate) / sizeof(strRegExDate[0]); ++index)
    {
        const ku_util::regex::RegularExpression pattern(strRegExDate[index]);
        std::string first;
        std::string second;
        std::string third;
        if (pattern.fullMatch(date, first, second, third))
        {
            const int32_t outer_first = ku_util::strings::toInt32(first);
            const int32_t month = ku_util::strings::toInt32(second);
            const int32_t outer_last = ku_util::strings::toInt32(third);
            result = yearFirst(index) ? ku_util::datetime::Date(outer_first, month, outer_last)
                                      : ku_util::datetime::Date(outer_last, month, outer_first);
        }
    }
    return result;
}

void swap(DDLHeader& lhs, DDLHeader& rhs) noexcept
{
    using std::swap;
    swap(lhs._language_version, rhs._language_version);
    swap(lhs._author, rhs._author);
    swap(lhs._date_creation, rhs._date_creation);
    swap(lhs._date_change, rhs._date_change);
    swap(lhs._description, rhs._description);
    swap(lhs._ext_declarations, rhs._ext_declarations);
    swap(lhs._initialized, rhs._initialized);
}

} // namespace ddl

// Header of a description: language version, author, creation and change
// dates, description text and the ext declarations, which it owns.
#ifndef DDL_DDLREPRESENTATION_DDLHEADER_H
#define DDL_DDLREPRESENTATION_DDLHEADER_H

#include <ddl/ddlrepresentation/ddl.h>
#include <ddl/ddlrepresentation/ddlversion.h>

#include <ku_util/datetime/datetime.h>

#include <string>
#include <vector>

namespace ddl
{

class DDLExtDeclaration;

typedef std::vector<DDLExtDeclaration*> DDLExtDeclarationVec;

class DDLHeader : public DDL
{
public:
    /// Not initialised, the current language version, all-zero dates.
    DDLHeader() = default;
    /// Initialised; takes the given ext declarations over.
    DDLHeader(const DDLVersion& language_version, const std::string& author,
              const ku_util::datetime::Date& date_creation,
              const ku_util::datetime::Date& date_change, const std::string& description,
              DDLExtDeclarationVec ext_declarations = DDLExtDeclarationVec());
    DDLHeader(const DDLHeader&) = delete;
    /// Leaves other as a default header.
    DDLHeader(DDLHeader&& other) noexcept;
    DDLHeader& operator=(DDLHeader other) noexcept;
    /// Deletes the ext declarations.
    ~DDLHeader() override;

    /// Never fails; takes the given ext declarations over.
    Result create(const DDLVersion& language_version, const std::string& author,
                  const ku_util::datetime::Date& date_creation,
                  const ku_util::datetime::Date& date_change, const std::string& description,
                  DDLExtDeclarationVec ext_declarations = DDLExtDeclarationVec());

    /// Visits also when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }

    /// "Header" for every header.
    const std::string& getName() const override;

    DDLVersion getLanguageVersion() const { return _language_version; }
    void setLanguageVersion(const DDLVersion& version) { _language_version = version; }
    std::string getAuthor() const { return _author; }
    void setAuthor(const std::string& author) { _author = author; }
    ku_util::datetime::Date getDateCreation() const { return _date_creation; }
    void setDateCreation(const ku_util::datetime::Date& date) { _date_creation = date; }
    ku_util::datetime::Date getDateChange() const { return _date_change; }
    void setDateChange(const ku_util::datetime::Date& date) { _date_change = date; }
    std::string getDescription() const { return _description; }
    void setDescription(const std::string& description) { _description = description; }

    DDLExtDeclarationVec& getExtDeclarations() { return _ext_declarations; }
    const DDLExtDeclarationVec& getExtDeclarations() const { return _ext_declarations; }
    /// Takes the given ones over; former ones not among them are deleted.
    void setExtDeclarations(DDLExtDeclarationVec ext_declarations);
    /// Takes ownership; ignores null. A position at or beyond the end, or
    /// negative, appends.
    void addExtDeclaration(DDLExtDeclaration* ext_declaration, int position = -1);
    /// Deletes the first declaration of that key (exact case); ERR_NOT_FOUND
    /// when there is none.
    Result removeExtDeclaration(const std::string& key);

    /// Reads yyyymmdd, dd-mm-yyyy, yyyy-mm-dd or dd.mm.yyyy without checking
    /// the calendar; any other text gives 1900-01-01.
    static ku_util::datetime::Date dateFromString(const std::string& date);

    friend void swap(DDLHeader& lhs, DDLHeader& rhs) noexcept;

private:
    DDLVersion _language_version = DDLVersion::getDefaultVersion();
    std::string _author;
    ku_util::datetime::Date _date_creation;
    ku_util::datetime::Date _date_change;
    std::string _description;
    DDLExtDeclarationVec _ext_declarations;
    bool _initialized = false;
};

void swap(DDLHeader& lhs, DDLHeader& rhs) noexcept;

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLHEADER_H

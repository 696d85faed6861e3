// Free key/value declaration of the header; the key is its name.
#ifndef DDL_DDLREPRESENTATION_DDLEXTDECLARATION_H
#define DDL_DDLREPRESENTATION_DDLEXTDECLARATION_H

#include <ddl/ddlrepresentation/ddl.h>

#include <string>

namespace ddl
{

class DDLExtDeclaration : public DDL
{
public:
    /// Initialised.
    DDLExtDeclaration(const std::string& key, const std::string& value);
    DDLExtDeclaration(const DDLExtDeclaration&) = default;
    DDLExtDeclaration& operator=(const DDLExtDeclaration&) = default;
    ~DDLExtDeclaration() override = default;

    /// ERR_INVALID_ARG for an empty key, nothing changed.
    Result create(const std::string& key, const std::string& value);

    /// Visits also when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }

    const std::string& getName() const override { return _key; }
    std::string getKey() const { return _key; }
    void setKey(const std::string& key) { _key = key; }
    std::string getValue() const { return _value; }
    void setValue(const std::string& value) { _value = value; }

private:
    std::string _key;
    std::string _value;
    bool _initialized;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLEXTDECLARATION_H

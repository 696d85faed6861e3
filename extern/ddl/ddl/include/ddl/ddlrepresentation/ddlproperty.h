// Typed property of a stream meta type: a name and the name of its type.
#ifndef DDL_DDLREPRESENTATION_DDLPROPERTY_H
#define DDL_DDLREPRESENTATION_DDLPROPERTY_H

#include <ddl/ddlrepresentation/ddl.h>

#include <string>

namespace ddl
{

class DDLProperty : public DDL
{
public:
    /// Initialised.
    DDLProperty(const std::string& name, const std::string& type);
    DDLProperty(const DDLProperty&) = default;
    DDLProperty& operator=(const DDLProperty&) = default;
    ~DDLProperty() override = default;

    /// ERR_NOT_INITIALIZED without calling the visitor when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    int getCreationLevel() const override { return 0; }

    const std::string& getName() const override { return _name; }
    const std::string& getType() const { return _type; }

private:
    std::string _name;
    std::string _type;
    bool _initialized;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLPROPERTY_H

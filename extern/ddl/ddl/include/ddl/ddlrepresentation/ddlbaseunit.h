// SI-style base unit (name, symbol, description).
#ifndef DDL_DDLREPRESENTATION_DDLBASEUNIT_H
#define DDL_DDLREPRESENTATION_DDLBASEUNIT_H

#include <ddl/ddlrepresentation/ddlunit_intf.h>

#include <string>

namespace ddl
{

// Holds a unit's three texts together with an initialised flag and a creation level. The flag
// gates visiting through accept, while the level alone answers whether the object is shared as
// predefined or may be replaced in a merge.
class DDLBaseunit : public IDDLUnit
{
public:
    /// Not initialised, creation level 1.
    DDLBaseunit() = default;
    DDLBaseunit(const std::string& name, const std::string& symbol, const std::string& description,
                int creation_level = 1);
    // Copies the level and the flag too, so a copy of a level -1 unit also reports itself
    // predefined.
    DDLBaseunit(const DDLBaseunit&) = default;
    DDLBaseunit& operator=(const DDLBaseunit&) = default;
    ~DDLBaseunit() override = default;

    /// ERR_INVALID_ARG for an empty name, nothing changed.
    Result create(const std::string& name, const std::string& symbol,
                  const std::string& description, int creation_level = 1);

    /// ERR_NOT_INITIALIZED without calling the visitor when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    bool isPredefined() const override { return _level == -1; }
    // Level 0 is neither predefined nor overwriteable: with -1, 0 and 1, only 1 passes here.
    bool isOverwriteable() const override { return _level > 0; }
    int getCreationLevel() const override { return _level; }

    const std::string& getName() const override { return _name; }
    // Leaves _initialized untouched, so naming a default-constructed unit does not make it
    // visitable.
    void setName(const std::string& name) { _name = name; }
    const std::string& getSymbol() const { return _symbol; }
    void setSymbol(const std::string& symbol) { _symbol = symbol; }
    const std::string& getDescription() const { return _description; }
    void setDescription(const std::string& description) { _description = description; }

private:
    std::string _name;
    std::string _symbol;
    std::string _description;
    bool _initialized = false;
    int _level = 1;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLBASEUNIT_H

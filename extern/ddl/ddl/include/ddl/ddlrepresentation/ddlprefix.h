// Decimal unit prefix (name, symbol, power of ten).
#ifndef DDL_DDLREPRESENTATION_DDLPREFIX_H
#define DDL_DDLREPRESENTATION_DDLPREFIX_H

#include <ddl/ddlrepresentation/ddl.h>

#include <string>

namespace ddl
{

class DDLPrefix : public DDL
{
public:
    /// Not initialised, creation level 1.
    DDLPrefix() = default;
    DDLPrefix(const std::string& name, const std::string& symbol, int power,
              int creation_level = 1);
    DDLPrefix(const DDLPrefix&) = default;
    DDLPrefix& operator=(const DDLPrefix&) = default;
    ~DDLPrefix() override = default;

    /// Accepts any name, the empty one included.
    Result create(const std::string& name, const std::string& symbol, int power,
                  int creation_level = 1);

    /// Visits also when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    bool isPredefined() const override { return _level == -1; }
    int getCreationLevel() const override { return _level; }

    const std::string& getName() const override { return _name; }
    void setName(const std::string& name) { _name = name; }
    std::string getSymbol() const { return _symbol; }
    void setSymbol(const std::string& symbol) { _symbol = symbol; }
    int getPower() const { return _power; }
    void setPower(int power) { _power = power; }

private:
    std::string _name;
    std::string _symbol;
    int _power = 0;
    bool _initialized = false;
    int _level = 1;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLPREFIX_H

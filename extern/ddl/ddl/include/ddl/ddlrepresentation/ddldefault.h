// The predefined base units, prefixes, data types and pixel-format enum,
// marked with creation level -1. One read-only instance per language version
// family (1.0, 2.0, 3.0, 4.0) and container order; descriptions share its
// objects, which outlive them all.
#ifndef DDL_DDLREPRESENTATION_DDLDEFAULT_H
#define DDL_DDLREPRESENTATION_DDLDEFAULT_H

#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlversion.h>

namespace ddl
{

class DDLDefault
{
public:
    /// Builds the predefined objects for version, sorted by name or in
    /// insertion order.
    DDLDefault(DDLVersion version, bool sorted);
    DDLDefault(const DDLDefault&) = delete;
    DDLDefault& operator=(const DDLDefault&) = delete;
    /// Deletes the enums, then the data types, base units and prefixes.
    virtual ~DDLDefault();

    /// The instance for the version's family: below 2.0 (0.0 included) 1.0,
    /// below 3.0 2.0, below 4.0 3.0, else 4.0. The first call builds all
    /// eight instances once, also when several threads call at once.
    static const DDLDefault* getInstance(const DDLVersion& version, bool sorted);

    const DDLContainer<DDLDataType>& GetDefaultDTs() const { return _data_types; }
    const DDLContainer<DDLBaseunit>& GetDefaultBaseunits() const { return _baseunits; }
    const DDLContainer<DDLPrefix>& GetDefaultPrefixes() const { return _prefixes; }
    const DDLContainer<DDLEnum>& GetDefaultEnums() const { return _enums; }

private:
    void initialize();

    DDLContainer<DDLDataType> _data_types;
    DDLContainer<DDLBaseunit> _baseunits;
    DDLContainer<DDLPrefix> _prefixes;
    DDLContainer<DDLEnum> _enums;
    DDLVersion _version;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLDEFAULT_H

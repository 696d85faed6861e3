// The containers the importer's unit and data type builders resolve unit
// names in.
#ifndef DDL_DDLREPRESENTATION_DDLIMPORTER_LOOKUP_H
#define DDL_DDLREPRESENTATION_DDLIMPORTER_LOOKUP_H

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlimporter.h>

#include <string>

namespace ddl
{
namespace detail
{

/// The object of that name in a container the importer filled itself: a
/// sorted one is in name order, so a binary search is enough.
template <typename T>
T* findBuilt(DDLContainer<T>& container, const std::string& name)
{
    if (!container.isSorted())
    {
        return container.find_unsorted(name);
    }
    T** found = container.findIt(name);
    return found != container.end() ? *found : nullptr;
}

/// Copies of the reference's base units, prefixes and units (empty without
/// a reference) and of the description's base units and prefixes; the
/// description's own unit container, which holds the units specified so far.
struct UnitLookup
{
    UnitLookup(const DDLDescription* reference, DDLDescription* description)
        : reference_baseunits(reference != nullptr ? reference->getBaseunits()
                                                   : DDLContainer<DDLBaseunit>()),
          baseunits(description != nullptr ? description->getBaseunits()
                                           : DDLContainer<DDLBaseunit>()),
          reference_prefixes(reference != nullptr ? reference->getPrefixes()
                                                  : DDLContainer<DDLPrefix>()),
          prefixes(description != nullptr ? description->getPrefixes() : DDLContainer<DDLPrefix>()),
          reference_units(reference != nullptr ? reference->getUnits() : DDLContainer<DDLUnit>()),
          units(description != nullptr ? description->getUnits() : no_units)
    {
    }
    UnitLookup(const UnitLookup&) = delete;
    UnitLookup& operator=(const UnitLookup&) = delete;

    DDLContainer<DDLBaseunit> reference_baseunits;
    DDLContainer<DDLBaseunit> baseunits;
    DDLContainer<DDLPrefix> reference_prefixes;
    DDLContainer<DDLPrefix> prefixes;
    DDLContainer<DDLUnit> reference_units;
    DDLContainer<DDLUnit> no_units;
    DDLContainer<DDLUnit>& units;

    /// The base unit of that name, else the unit of that name, else null.
    IDDLUnit* findUnit(DDLImporter& importer, const std::string& name)
    {
        IDDLUnit* unit = importer.tryToFindBuilt(name, reference_baseunits, baseunits);
        return unit != nullptr ? unit : importer.tryToFindBuilt(name, reference_units, units);
    }
};

} // namespace detail
} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLIMPORTER_LOOKUP_H

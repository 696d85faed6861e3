/*
 * Points the references inside a description (types, units, prefixes) at the objects the
 * description now holds under the same names. visitDDL stores the description for the visits to
 * look names up in, then handles streams, units, structs, enums and data types in that order. A
 * child whose reference cannot be resolved is removed from its parent, and a failing stream is
 * deleted from the description. The old objects must still be alive during the run, because the
 * names are read through them.
 */
#include <ddl/ddlrepresentation/ddlrepair.h>

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>

#include <algorithm>
#include <string>

namespace ddl
{

namespace
{

/// Visits copies of the children from the front; a child whose visit fails
/// is removed by its name (the first of that name) and the walk starts over,
/// so every pass removes one child.
template <typename Child, typename Remove>
void repairChildren(DDLRepair* repair, const std::vector<Child*>& children, Remove remove)
{
    // With children A, B and C where B fails, the first pass visits A and B and removes B, and the
    // second visits A and C. A child can thus be visited several times, so its visit has to be
    // repeatable. The list passed in must be the parent's live one: a detached copy would still
    // show the removed child.
    bool again = true;
    while (again)
    {
        again = false;
        const std::vector<Child*> copy = children;
        for (Child* child : copy)
        {
            if (ku_util::result::isFailed(child->accept(repair)))
            {
                remove(child->getName());
                again = true;
                break;
            }
        }
    }
}

/// The base unit of that name, else the unit of that name, else null.
IDDLUnit* findUnit(DDLDescription* description, const std::string& name)
{
    IDDLUnit* unit = description->getBaseunitByName(name);
    if (unit == nullptr)
    {
        unit = description->getUnitByName(name);
    }
    return unit;
}

/// Visits a copy of the container's objects; the first failure ends it.
template <typename T>
Result visitEach(DDLRepair* repair, const DDLContainer<T>& container)
{
    // Calls visit directly and not accept, so an object's own accept has no say in whether it is
    // repaired. A null entry gives ERR_POINTER and ends the walk.
    for (T* object : DDLContainer<T>(container))
    {
        const Result result = repair->visit(object);
        if (ku_util::result::isFailed(result))
        {
            return result;
        }
    }
    return Result();
}

/// A stream's or stream struct's type: the struct of that name whenever there
/// is one, so it never keeps a struct that a merge is about to delete; else
/// unchanged when a data type bears the name. False when neither exists.
template <typename T>
bool repairStructType(DDLDescription* description, T* object)
{
    // A stream reads this name from the struct it points to, so it is fetched before setType
    // replaces that pointer.
    const std::string type = object->getType();
    DDLComplex* ddl_struct = description->getStructByName(type);
    if (ddl_struct != nullptr)
    {
        object->setType(ddl_struct);
        return true;
    }
    return description->getDataTypeByName(type) != nullptr;
}

} // namespace

Result DDLRepair::visitDDL(DDLDescription* description)
{
    if (description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    _description = description;

    // A failing stream is removed itself: a lookup by name may miss it in a
    // sorted container that renames or moves put out of order.
    const DDLContainer<DDLStream> streams = description->getStreams();
    for (DDLStream* stream : streams)
    {
        // An uninitialized stream, one without a type, fails in accept already and is removed like
        // one whose type is not found.
        if (stream != nullptr && ku_util::result::isFailed(stream->accept(this)))
        {
            DDLContainer<DDLStream>& own = description->getStreams();
            DDLStream** entry = std::find(own.begin(), own.end(), stream);
            if (entry != own.end())
            {
                // The entry leaves the container before the stream is deleted, so the container
                // holds no dangling pointer.
                own.erase(entry);
                DDL::deleteChild(stream);
            }
        }
    }

    Result result = visitEach(this, description->getUnits());
    if (ku_util::result::isOk(result))
    {
        result = visitEach(this, description->getStructs());
    }
    if (ku_util::result::isOk(result))
    {
        result = visitEach(this, description->getEnums());
    }
    if (ku_util::result::isOk(result))
    {
        result = visitEach(this, description->getDatatypes());
    }
    if (ku_util::result::isFailed(result))
    {
        return result;
    }
    // After a complete run the description is let go, and a later direct visit that needs one
    // answers ERR_POINTER.
    _description = nullptr;
    return Result();
}

Result DDLRepair::visit(DDLHeader*)
{
    return Result();
}

// A unit name that no longer resolves hands null to setUnit and is not a failure, unlike the
// missing type of an element.
Result DDLRepair::visit(DDLDataType* data_type)
{
    if (data_type == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    const std::string unit = data_type->getUnit();
    if (!unit.empty())
    {
        data_type->setUnit(findUnit(_description, unit));
    }
    return Result();
}

Result DDLRepair::visit(DDLComplex* ddl_struct)
{
    if (ddl_struct == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    repairChildren(this, ddl_struct->getElements(),
                   [ddl_struct](const std::string& name) { ddl_struct->removeElement(name); });
    return Result();
}

// The stream itself fails when its type is not found. A stream struct with an unknown type costs
// just that entry, and the visit still succeeds.
Result DDLRepair::visit(DDLStream* stream)
{
    if (stream == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (!repairStructType(_description, stream))
    {
        return Result(ERR_INVALID_HANDLE);
    }
    repairChildren(this, stream->getStructs(),
                   [stream](const std::string& name) { stream->removeStruct(name); });
    return Result();
}

Result DDLRepair::visit(DDLUnit* unit)
{
    if (unit == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    repairChildren(this, unit->getRefUnits(),
                   [unit](const std::string& name) { unit->removeRefUnit(name); });
    return Result();
}

Result DDLRepair::visit(DDLBaseunit*)
{
    return Result();
}

Result DDLRepair::visit(DDLExtDeclaration*)
{
    return Result();
}

// The type is looked up among data types, then structs, then enums, so a data type wins over an
// enum of the same name. If none matches, the failure makes repairChildren drop the element from
// its struct. A missing unit is tolerated.
Result DDLRepair::visit(DDLElement* element)
{
    if (element == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    const std::string type = element->getType();
    IDDLDataType* type_object = _description->getDataTypeByName(type);
    if (type_object == nullptr)
    {
        type_object = _description->getStructByName(type);
    }
    if (type_object == nullptr)
    {
        type_object = _description->getEnumByName(type);
    }
    if (type_object == nullptr)
    {
        return Result(ERR_INVALID_HANDLE);
    }
    element->setType(type_object);
    const std::string unit = element->getUnit();
    if (!unit.empty())
    {
        element->setUnit(findUnit(_description, unit));
    }
    return Result();
}

Result DDLRepair::visit(DDLPrefix*)
{
    return Result();
}

Result DDLRepair::visit(DDLRefUnit* ref_unit)
{
    if (ref_unit == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    IDDLUnit* unit = findUnit(_description, ref_unit->getName());
    if (unit == nullptr)
    {
        return Result(ERR_INVALID_HANDLE);
    }
    // Read before the pointers change, since getPrefix answers from the current prefix object and
    // only while both pointers are set.
    const std::string prefix_name = ref_unit->getPrefix();
    // The unit is replaced before the prefix is checked. If the prefix is missing, the removal
    // that follows goes by getName, which then reads the new unit.
    ref_unit->setUnitObject(unit);
    DDLPrefix* prefix = _description->getPrefixByName(prefix_name);
    if (prefix == nullptr)
    {
        return Result(ERR_INVALID_HANDLE);
    }
    ref_unit->setPrefixObject(prefix);
    return Result();
}

Result DDLRepair::visit(DDLStreamStruct* stream_struct)
{
    if (stream_struct == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    return repairStructType(_description, stream_struct) ? Result() : Result(ERR_INVALID_HANDLE);
}

// Succeeds even when the data type is not found; setType then receives null.
Result DDLRepair::visit(DDLEnum* ddl_enum)
{
    if (ddl_enum == nullptr || _description == nullptr)
    {
        return Result(ERR_POINTER);
    }
    ddl_enum->setType(_description->getDataTypeByName(ddl_enum->getType()));
    return Result();
}

Result DDLRepair::visit(DDLStreamMetaType*)
{
    return Result(ERR_NOT_IMPL);
}

Result DDLRepair::visit(DDLProperty*)
{
    return Result(ERR_NOT_IMPL);
}

} // namespace ddl

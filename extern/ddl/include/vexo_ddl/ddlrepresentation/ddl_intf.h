// The root interface of every DDL object but the structure element, and the
// two marker interfaces of what an element can name as its unit and type.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDL_INTF_H
#define VEXO_DDL_DDLREPRESENTATION_DDL_INTF_H

#include <vexo_util/core/datetime.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo_ddl
{

using vexo_util::cString;
using vexo_util::tag_Date;
using vexo_util::tDate;

class IDDLVisitor;

/**
 * A DDL object. The creation level is -1 for the predefined objects of the
 * library (shared, never copied or destroyed by a description), a positive
 * level for the objects of an import, which a merge may replace.
 */
class IDDL
{
public:
    virtual ~IDDL() = default;

    /// Calls the visitor's operation for the object's own class; does not
    /// descend into children.
    virtual tResult Accept(IDDLVisitor* poVisitor) = 0;
    virtual tBool IsInitialized() const = 0;
    virtual const cString& GetName() const = 0;
    /// True exactly for creation level -1.
    virtual tBool IsPredefined() const = 0;
    /// True for creation levels above 0: a merge may replace the object.
    virtual tBool IsOverwriteable() const = 0;
    virtual tInt GetCreationLevel() const = 0;

protected:
    IDDL() = default;
    IDDL(const IDDL&) = default;
    IDDL& operator=(const IDDL&) = default;
};

/// What an element or data type can name as its unit: base unit or unit.
class IDDLUnit : public IDDL
{
};

/// What an element can name as its type: data type, enumeration or structure.
class IDDLDataType : public IDDL
{
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDL_INTF_H

// Root interface of every object of a data definition description.
//
// Creation levels: -1 predefined (shared, never copied or deleted), 0 for
// classes without a level of their own, 1 and up for the loading layer that
// made the object. Objects are deleted through this interface.
#ifndef DDL_DDLREPRESENTATION_DDL_INTF_H
#define DDL_DDLREPRESENTATION_DDL_INTF_H

#include <ddl/ddl_codes.h>

#include <string>

namespace ddl
{

class IDDLVisitor;
class IDDLChangeVisitor;

class IDDL
{
public:
    virtual ~IDDL() = default;

    /// Dispatches to the visitor's visit of the object's own class.
    virtual Result accept(IDDLVisitor* visitor) const = 0;
    virtual Result accept(IDDLChangeVisitor* visitor) = 0;
    /// Whether the object is complete enough to be visited.
    virtual bool isInitialized() const = 0;
    /// The name the object is found by in its container.
    virtual const std::string& getName() const = 0;
    virtual bool isPredefined() const = 0;
    /// Whether a merge may replace the object by one of the same name.
    virtual bool isOverwriteable() const = 0;
    virtual int getCreationLevel() const = 0;
    /// True only for structs.
    virtual bool isComplex() const { return false; }
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDL_INTF_H

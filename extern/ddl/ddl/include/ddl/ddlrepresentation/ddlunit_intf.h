// What a data type or struct element may use as its unit: a base unit or a
// derived unit.
#ifndef DDL_DDLREPRESENTATION_DDLUNIT_INTF_H
#define DDL_DDLREPRESENTATION_DDLUNIT_INTF_H

#include <ddl/ddlrepresentation/ddl_intf.h>

namespace ddl
{

class IDDLUnit : public IDDL
{
public:
    ~IDDLUnit() override = default;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLUNIT_INTF_H

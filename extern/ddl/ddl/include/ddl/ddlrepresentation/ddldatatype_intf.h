// What a struct element may use as its type: a data type, an enum or a
// struct.
#ifndef DDL_DDLREPRESENTATION_DDLDATATYPE_INTF_H
#define DDL_DDLREPRESENTATION_DDLDATATYPE_INTF_H

#include <ddl/ddlrepresentation/ddl_intf.h>

namespace ddl
{

class IDDLDataType : public IDDL
{
public:
    ~IDDLDataType() override = default;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLDATATYPE_INTF_H

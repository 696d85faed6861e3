// Alignment values of data types, structures and elements, and their text.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLALIGNMENT_H
#define VEXO_DDL_DDLREPRESENTATION_DDLALIGNMENT_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_ddl
{

class cDDLAlignment
{
public:
    /// The alignment in bytes; eNoAlignment when none is given.
    enum eDDLAlignment
    {
        e1 = 1,
        e2 = 2,
        e4 = 4,
        e8 = 8,
        e16 = 16,
        e32 = 32,
        e64 = 64,
        eNoAlignment = 255
    };

    /// The decimal number; empty for eNoAlignment.
    static cString ToString(eDDLAlignment eAlignment);
    /// 1 for integers of 0 or less, the value for the seven alignments, eNoAlignment
    /// for every other integer and for a text that is not an integer.
    static eDDLAlignment FromString(const cString& strAlignment);
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLALIGNMENT_H

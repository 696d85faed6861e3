// The visitor through which repair, inspector, writer and comparison walk a
// description. An object's Accept calls the operation of its own class; the
// visitor walks the tree itself.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLVISITOR_INTF_H
#define VEXO_DDL_DDLREPRESENTATION_DDLVISITOR_INTF_H

#include <vexo_util/core/result.h>

namespace vexo_ddl
{

class cDDLDescription;
class cDDLHeader;
class cDDLDataType;
class cDDLComplex;
class cDDLStream;
class cDDLUnit;
class cDDLBaseunit;
class cDDLExtDeclaration;
class cDDLElement;
class cDDLPrefix;
class cDDLRefUnit;
class cDDLStreamStruct;
class cDDLEnum;
class cDDLStreamMetaType;
class cDDLProperty;

class IDDLVisitor
{
public:
    virtual ~IDDLVisitor() = default;

    virtual tResult VisitDDL(cDDLDescription* poDescription) = 0;
    virtual tResult Visit(cDDLHeader* poHeader) = 0;
    virtual tResult Visit(cDDLDataType* poDataType) = 0;
    virtual tResult Visit(cDDLComplex* poStruct) = 0;
    virtual tResult Visit(cDDLStream* poStream) = 0;
    virtual tResult Visit(cDDLUnit* poUnit) = 0;
    virtual tResult Visit(cDDLBaseunit* poBaseunit) = 0;
    virtual tResult Visit(cDDLExtDeclaration* poExtDeclaration) = 0;
    virtual tResult Visit(cDDLElement* poElement) = 0;
    virtual tResult Visit(cDDLPrefix* poPrefix) = 0;
    virtual tResult Visit(cDDLRefUnit* poRefUnit) = 0;
    virtual tResult Visit(cDDLStreamStruct* poStreamStruct) = 0;
    virtual tResult Visit(cDDLEnum* poEnum) = 0;
    virtual tResult Visit(cDDLStreamMetaType* poStreamMetaType) = 0;
    virtual tResult Visit(cDDLProperty* poProperty) = 0;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLVISITOR_INTF_H

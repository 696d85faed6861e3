/*
 * Places a struct type at a byte position within a stream, optionally under a name of its own. The
 * type is borrowed and must outlive this object; m_bInit tells whether one is set and is tested
 * before m_poType is used.
 */
#include <vexo_ddl/ddlrepresentation/ddlstreamstruct.h>

#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>

namespace vexo_ddl
{

cDDLStreamStruct::cDDLStreamStruct() : m_poType(nullptr), m_ui32Bytepos(0), m_bInit(false)
{
}

cDDLStreamStruct::cDDLStreamStruct(cDDLComplex* poType, tUInt32 ui32Bytepos, const cString& strName)
    : m_poType(poType), m_ui32Bytepos(ui32Bytepos), m_strName(strName), m_bInit(poType != nullptr)
{
}

cDDLStreamStruct::cDDLStreamStruct(const cDDLStreamStruct& oOther)
    : cDDL(oOther), m_poType(oOther.GetTypeObject()), m_ui32Bytepos(oOther.m_ui32Bytepos),
      m_strName(oOther.GetName()), m_bInit(m_poType != nullptr)
{
}

// A null type is refused before anything changes, so earlier values survive a failed call.
tResult cDDLStreamStruct::Create(cDDLComplex* poType, tUInt32 ui32Bytepos, const cString& strName)
{
    if (poType == nullptr)
    {
        return ERR_POINTER;
    }
    m_poType = poType;
    m_ui32Bytepos = ui32Bytepos;
    m_strName = strName;
    m_bInit = true;
    return ERR_NOERROR;
}

tResult cDDLStreamStruct::Accept(IDDLVisitor* poVisitor)
{
    return detail::accept_initialized(m_bInit, poVisitor, this);
}

// Falls back to the type's name: an unnamed entry of type "tPose" answers "tPose". With neither a
// name nor a type the result is empty.
const cString& cDDLStreamStruct::GetName() const
{
    return m_strName.IsEmpty() ? GetType() : m_strName;
}

const cString& cDDLStreamStruct::GetType() const
{
    return m_bInit ? m_poType->GetName() : detail::empty_text();
}

cDDLComplex* cDDLStreamStruct::GetTypeObject() const
{
    return m_bInit ? m_poType : nullptr;
}

tVoid cDDLStreamStruct::SetType(cDDLComplex* poType)
{
    m_poType = poType;
    m_bInit = poType != nullptr;
}

} // namespace vexo_ddl

// A structure: the memory layout of one sample as an ordered list of
// elements, which the structure owns.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLCOMPLEX_H
#define VEXO_DDL_DDLREPRESENTATION_DDLCOMPLEX_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlalignment.h>
#include <vexo_ddl/ddlrepresentation/ddlelement.h>

#include <vector>

namespace vexo_ddl
{

typedef std::vector<cDDLElement*> tDDLElementVec;

class cDDLComplex : public detail::cDDLCreationLevel<IDDLDataType>
{
public:
    /// DDL version 4.0, not initialized.
    cDDLComplex();
    /// Initialized; holds clones of @p vecElements, the caller keeps its originals.
    cDDLComplex(const cString& strName,
                tUInt32 ui32Version,
                const cString& strComment = cString(),
                cDDLAlignment::eDDLAlignment eAlignment = cDDLAlignment::e1,
                const tDDLElementVec& vecElements = tDDLElementVec(),
                tInt nCreationLevel = 1,
                tFloat64 fDDLVersion = 4.0);
    /// Holds clones of the source's elements; keeps its level.
    cDDLComplex(const cDDLComplex& oOther);
    cDDLComplex& operator=(const cDDLComplex&) = delete;
    ~cDDLComplex() override;

    /// Destroys the elements held before and holds clones of the given ones;
    /// sets the DDL version to 0.
    /// @retval ERR_INVALID_ARG empty name; the object stays as it was
    tResult Create(const cString& strName,
                   tUInt32 ui32Version,
                   const cString& strComment = cString(),
                   cDDLAlignment::eDDLAlignment eAlignment = cDDLAlignment::e1,
                   const tDDLElementVec& vecElements = tDDLElementVec(),
                   tInt nCreationLevel = 1);

    /// Visits also while not initialized.
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }

    tVoid SetName(const cString& strName) { m_strName = strName; }
    tUInt32 GetVersion() const { return m_ui32Version; }
    tVoid SetVersion(tUInt32 ui32Version) { m_ui32Version = ui32Version; }
    tFloat64 GetDDLVersion() const { return m_fDDLVersion; }
    tResult SetDDLVersion(tFloat64 fVersion);
    cString GetComment() const { return m_strComment; }
    tVoid SetComment(const cString& strComment) { m_strComment = strComment; }
    cDDLAlignment::eDDLAlignment GetAlignment() const { return m_eAlignment; }
    tVoid SetAlignment(cDDLAlignment::eDDLAlignment eAlignment) { m_eAlignment = eAlignment; }

    tDDLElementVec& GetElements() { return m_vecElements; }
    const tDDLElementVec& GetElements() const { return m_vecElements; }
    /// Null is ignored. Inserted before @p nPos when it is a valid index,
    /// else appended; the structure owns it.
    tVoid AddElement(cDDLElement* poElement, tInt nPos = -1);
    /// Destroys and removes the first element of the name.
    /// @retval ERR_NOT_FOUND no element of that name
    tResult RemoveElement(const cString& strName);
    /// Destroys the current elements, then holds clones of the given ones.
    tVoid CloneElements(const tDDLElementVec& vecElements);
    /// Destroys the current elements, then holds the given ones.
    tVoid RefElements(const tDDLElementVec& vecElements);

private:
    tFloat64 m_fDDLVersion;
    cString m_strName;
    tUInt32 m_ui32Version;
    cString m_strComment;
    cDDLAlignment::eDDLAlignment m_eAlignment;
    tDDLElementVec m_vecElements;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLCOMPLEX_H

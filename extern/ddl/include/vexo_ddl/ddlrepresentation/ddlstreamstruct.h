// A structure at a byte position within a stream.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLSTREAMSTRUCT_H
#define VEXO_DDL_DDLREPRESENTATION_DDLSTREAMSTRUCT_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

namespace vexo_ddl
{

class cDDLComplex;

class cDDLStreamStruct : public cDDL
{
public:
    cDDLStreamStruct();
    /// Initialized when the structure is set.
    cDDLStreamStruct(cDDLComplex* poType, tUInt32 ui32Bytepos, const cString& strName = cString());
    /// Takes the source's GetName: its structure's name when its own is empty.
    cDDLStreamStruct(const cDDLStreamStruct& oOther);

    /// @retval ERR_POINTER a null structure; the object stays as it was
    tResult Create(cDDLComplex* poType, tUInt32 ui32Bytepos, const cString& strName = cString());

    /// @retval ERR_NOT_INITIALIZED without visiting, while not initialized
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    /// Its own name, or the structure's when that is empty.
    const cString& GetName() const override;
    /// The name given to the stream struct itself; empty when none.
    const cString& GetOwnName() const { return m_strName; }
    tVoid SetName(const cString& strName) { m_strName = strName; }

    /// The structure's name while initialized, else the empty text.
    const cString& GetType() const;
    /// Null while not initialized.
    cDDLComplex* GetTypeObject() const;
    /// Initialized becomes whether @p poType is set.
    tVoid SetType(cDDLComplex* poType);
    tUInt32 GetBytepos() const { return m_ui32Bytepos; }
    tVoid SetBytepos(tUInt32 ui32Bytepos) { m_ui32Bytepos = ui32Bytepos; }

private:
    cDDLComplex* m_poType;
    tUInt32 m_ui32Bytepos;
    cString m_strName;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLSTREAMSTRUCT_H

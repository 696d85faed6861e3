// A stream: a structure as the type of a data stream and the stream structs
// within it, which the stream owns.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLSTREAM_H
#define VEXO_DDL_DDLREPRESENTATION_DDLSTREAM_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlstreamstruct.h>

#include <vector>

namespace vexo_ddl
{

class cDDLComplex;

typedef std::vector<cDDLStreamStruct*> tDDLStreamStructVec;

/// Keeps a creation level (default 4) but is never predefined.
class cDDLStream : public cDDL
{
public:
    cDDLStream();
    /// Initialized when the structure is set; DDL version 0; holds clones
    /// of @p vecStructs.
    cDDLStream(cDDLComplex* poType,
               const cString& strName,
               const cString& strDescription = cString(),
               const tDDLStreamStructVec& vecStructs = tDDLStreamStructVec(),
               tInt nCreationLevel = 4);
    /// Holds clones of the source's stream structs.
    cDDLStream(const cDDLStream& oOther);
    cDDLStream& operator=(const cDDLStream&) = delete;
    ~cDDLStream() override;

    /// Destroys the stream structs held before and holds clones of the given
    /// ones; the DDL version keeps its value.
    /// @retval ERR_POINTER a null structure; the object stays as it was
    tResult Create(cDDLComplex* poType,
                   const cString& strName,
                   const cString& strDescription = cString(),
                   const tDDLStreamStructVec& vecStructs = tDDLStreamStructVec(),
                   tInt nCreationLevel = 4);

    /// @retval ERR_NOT_INITIALIZED without visiting, while not initialized
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    tInt GetCreationLevel() const override { return m_nCreationLevel; }
    const cString& GetName() const override { return m_strName; }
    tVoid SetName(const cString& strName) { m_strName = strName; }

    /// The structure's name while initialized, else the empty text.
    const cString& GetType() const;
    /// Null while not initialized.
    cDDLComplex* GetTypeObject() const;
    /// Initialized becomes whether @p poType is set.
    tVoid SetType(cDDLComplex* poType);
    cString GetDescription() const { return m_strDescription; }
    tVoid SetDescription(const cString& strDescription) { m_strDescription = strDescription; }
    tFloat64 GetDDLVersion() const { return m_fDDLVersion; }
    tResult SetDDLVersion(tFloat64 fVersion);

    tDDLStreamStructVec& GetStructs() { return m_vecStructs; }
    const tDDLStreamStructVec& GetStructs() const { return m_vecStructs; }
    /// Appends; null is ignored; the stream owns it.
    tVoid AddStruct(cDDLStreamStruct* poStruct);
    /// Destroys and removes the first stream struct whose GetName is @p strName.
    /// @retval ERR_NOT_FOUND none of that name
    tResult RemoveStruct(const cString& strName);
    /// Destroys the current stream structs, then holds clones of the given ones.
    tVoid CloneStructs(const tDDLStreamStructVec& vecStructs);
    /// Destroys the current stream structs, then holds the given ones.
    tVoid RefStructs(const tDDLStreamStructVec& vecStructs);

private:
    cString m_strName;
    cDDLComplex* m_poType;
    cString m_strDescription;
    tDDLStreamStructVec m_vecStructs;
    tBool m_bInit;
    tInt m_nCreationLevel;
    tFloat64 m_fDDLVersion;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLSTREAM_H

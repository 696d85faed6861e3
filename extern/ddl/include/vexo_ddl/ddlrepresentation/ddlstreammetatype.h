// A stream meta type: a named, versioned set of properties, which it owns,
// optionally derived from a parent meta type that it only refers to.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLSTREAMMETATYPE_H
#define VEXO_DDL_DDLREPRESENTATION_DDLSTREAMMETATYPE_H

#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlproperty.h>

#include <vector>

namespace vexo_ddl
{

typedef std::vector<cDDLProperty*> tDDLPropertyVec;

/// Creation level 0: never predefined, never overwriteable.
class cDDLStreamMetaType : public cDDL
{
public:
    /// Not initialized.
    cDDLStreamMetaType();
    /// Initialized; takes over the property objects and leaves
    /// @p vecProperties empty.
    cDDLStreamMetaType(const cString& strName,
                       const cString& strVersion,
                       tDDLPropertyVec& vecProperties,
                       const cDDLStreamMetaType* poParent = nullptr);
    /// Holds clones of the source's properties and shares its parent.
    cDDLStreamMetaType(const cDDLStreamMetaType& oOther);
    cDDLStreamMetaType& operator=(const cDDLStreamMetaType&) = delete;
    /// Takes over name, version, properties, parent and initialized flag;
    /// the properties held before are destroyed, @p oOther keeps none.
    cDDLStreamMetaType& operator=(cDDLStreamMetaType&& oOther);
    ~cDDLStreamMetaType() override;

    /// @retval ERR_NOT_INITIALIZED without visiting, while not initialized
    tResult Accept(IDDLVisitor* poVisitor) override;
    tBool IsInitialized() const override { return m_bInit; }
    const cString& GetName() const override { return m_strName; }
    tVoid SetName(const cString& strName) { m_strName = strName; }
    const cString& GetVersion() const { return m_strVersion; }

    tDDLPropertyVec& GetProperties() { return m_vecProperties; }
    const tDDLPropertyVec& GetProperties() const { return m_vecProperties; }
    /// Destroys the current properties, then holds clones of the given ones.
    tVoid CloneProperties(const tDDLPropertyVec& vecProperties);

    const cDDLStreamMetaType* GetParentObject() const { return m_poParent; }
    /// The parent's name; empty without a parent.
    const cString& GetParent() const;

private:
    cString m_strName;
    cString m_strVersion;
    tDDLPropertyVec m_vecProperties;
    const cDDLStreamMetaType* m_poParent;
    tBool m_bInit;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLSTREAMMETATYPE_H

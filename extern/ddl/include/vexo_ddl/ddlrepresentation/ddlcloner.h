// A deep copy of a description, made through the builder interface: every
// reference between objects of the copy is resolved again by name among the
// objects of the copy.
//
//     cDDLCloner oCloner;
//     oCloner.SetOriginal(poSource);
//     if (oCloner.CreateNew(0).IsOk())
//     {
//         cDDLDescription* poCopy = oCloner.GetDDL();   // change it freely
//         ...
//     }
//     oCloner.DestroyDDL();
//
// Predefined objects are shared with the source, and copied enumerations
// keep the source's data type and unit: the source must outlive the copy.
// Stream meta types are not copied.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLCLONER_H
#define VEXO_DDL_DDLREPRESENTATION_DDLCLONER_H

#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlfactorymethod_intf.h>

namespace vexo_ddl
{

class cDDLCloner : public IDDLFactoryMethod
{
public:
    cDDLCloner();
    cDDLCloner(const cDDLCloner&) = delete;
    cDDLCloner& operator=(const cDDLCloner&) = delete;
    /// Leaves the copy alive.
    ~cDDLCloner() override;

    /// @retval ERR_POINTER null; the cloner is unchanged
    tResult SetOriginal(const cDDLDescription* poOriginal);

    /**
     * Forgets the copy made before (without destroying it) and runs the
     * build steps from the header to the streams; the first failure ends it,
     * the part built so far stays in GetDDL. The version is not used: the
     * copy keeps the source's language version.
     * @retval ERR_NOT_INITIALIZED no source
     * @retval ERR_NO_CLASS        a reference names nothing in the copy
     */
    tResult CreateNew(tFloat64 fVersion) override;
    cDDLDescription* GetDDL() const override { return m_poDDL; }
    /// Destroys the copy; null afterwards.
    tVoid DestroyDDL() override;

    // Each step: ERR_NOT_INITIALIZED without a source or (after the header)
    // without the copy the header step made.
    tResult BuildHeader() override;
    tResult BuildUnits() override;
    tResult BuildDatatypes() override;
    tResult BuildEnums() override;
    tResult BuildStructs() override;
    tResult BuildStreams() override;
    /// ERR_NOT_IMPL.
    tResult BuildStreamMetaTypes() override;

private:
    tResult CheckSteps() const;

    cDDLDescription* m_poDDL;
    const cDDLDescription* m_poOriginal;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLCLONER_H

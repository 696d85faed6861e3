// The predefined vocabulary of every description that merges defaults:
// twelve data types, eleven base units, twenty prefixes and the enumeration
// tPixelFormat, all of creation level -1. Six process-wide sets exist, one
// per language version 1.0, 2.0 and 3.0 and sorted mode; they differ only in
// the order of their lists and in the version their data types carry. Each
// set is filled on first use, once, also when several threads ask at once,
// and lives until the process ends, so that it outlives every description.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLDEFAULT_H
#define VEXO_DDL_DDLREPRESENTATION_DDLDEFAULT_H

#include <vexo_ddl/ddlrepresentation/ddlbaseunit.h>
#include <vexo_ddl/ddlrepresentation/ddlcontainer.h>
#include <vexo_ddl/ddlrepresentation/ddldatatype.h>
#include <vexo_ddl/ddlrepresentation/ddlenum.h>
#include <vexo_ddl/ddlrepresentation/ddlprefix.h>

#include <atomic>
#include <mutex>

namespace vexo_ddl
{

class cDDLDefault
{
public:
    /// Empty lists in the sorted mode; filled by the first getter call.
    cDDLDefault(tFloat64 fDDLVersion, tBool bSorted);
    cDDLDefault(const cDDLDefault&) = delete;
    cDDLDefault& operator=(const cDDLDefault&) = delete;
    /// Destroys the objects of the lists.
    virtual ~cDDLDefault();

    /**
     * One of the six process-wide sets, never null: version 1.0 for
     * 0 < @p fDDLVersion < 2, 2.0 for 2 <= @p fDDLVersion < 3, else 3.0
     * (0, negative, 3 and above, not a number). Fills nothing.
     */
    static cDDLDefault* GetInstance(tFloat64 fDDLVersion, tBool bSorted);

    const cDDLContainer<cDDLDataType>& GetDefaultDTs();
    const cDDLContainer<cDDLBaseunit>& GetDefaultBaseunits();
    const cDDLContainer<cDDLPrefix>& GetDefaultPrefixes();
    const cDDLContainer<cDDLEnum>& GetDefaultEnums();

    /// Fills the four lists once; after that one atomic read. An allocation
    /// failure leaves the lists empty and reaches the caller.
    tVoid Initialize();
    /// Destroys the objects and empties the lists; takes no lock.
    tVoid Deinitialize();

private:
    tVoid Fill();

    std::mutex m_oInitMutex;
    std::atomic<tBool> m_bInitialized;
    cDDLContainer<cDDLDataType> m_oDefaultDTs;
    cDDLContainer<cDDLBaseunit> m_oDefaultBaseunits;
    cDDLContainer<cDDLPrefix> m_oDefaultPrefixes;
    cDDLContainer<cDDLEnum> m_oDefaultEnums;
    tFloat64 m_fDDLVersion;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLDEFAULT_H

// cDDLDescription::CreateDefault: an empty description of a language version,
// read by the importer from a built-in template.
#include <vexo_ddl/ddlrepresentation/ddldescription.h>

#include "ddldefault_templates.h"

#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include <vexo_util/core/datetime.h>
#include <vexo_util/sys/system.h>

namespace vexo_ddl
{

namespace detail
{

namespace
{

// Adjacent string literals are joined at compile time, so both arguments must be literals
// themselves; a tChar pointer would not compile here. ENUMS lands between the data types and the
// structs, and an empty literal leaves no trace in the document.
#define VEXO_DDL_TEMPLATE(VERSION, ENUMS)                                                                    \
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n"                                    \
    "<vexo:ddl xmlns:vexo=\"vexo\">\n"                                                                       \
    "    <header>\n"                                                                                         \
    "        <language_version>" VERSION "</language_version>\n"                                             \
    "        <author></author>\n"                                                                            \
    "        <date_creation></date_creation>\n"                                                              \
    "        <date_change></date_change>\n"                                                                  \
    "        <description>VEXO generated</description>\n"                                                    \
    "    </header>\n"                                                                                        \
    "    <units>\n"                                                                                          \
    "    </units>\n"                                                                                         \
    "    <datatypes>\n"                                                                                      \
    "    </datatypes>\n" ENUMS "    <structs>\n"                                                             \
    "    </structs>\n"                                                                                       \
    "    <streams>\n"                                                                                        \
    "    </streams>\n"                                                                                       \
    "</vexo:ddl>\n"

// A macro rather than a constant, because it has to be spliced into the literal above.
#define VEXO_DDL_TEMPLATE_ENUMS                                                                              \
    "    <enums>\n"                                                                                          \
    "    </enums>\n"

// The 1.02 document goes straight from the data types to the structs, without an enums section;
// the later versions all carry one.
constexpr const tChar* s_strTemplate102 = VEXO_DDL_TEMPLATE("1.02", "");
constexpr const tChar* s_strTemplate200 = VEXO_DDL_TEMPLATE("2.00", VEXO_DDL_TEMPLATE_ENUMS);
constexpr const tChar* s_strTemplate300 = VEXO_DDL_TEMPLATE("3.00", VEXO_DDL_TEMPLATE_ENUMS);
constexpr const tChar* s_strTemplate400 = VEXO_DDL_TEMPLATE("4.00", VEXO_DDL_TEMPLATE_ENUMS);

#undef VEXO_DDL_TEMPLATE_ENUMS
#undef VEXO_DDL_TEMPLATE

} // namespace

// Maps a version to the nearest template at or below it: 2.5 gives 2.00 and 3.0 gives 3.00.
// Anything below 2, negative values included, gives 1.02. The result points to static text and
// must not be freed.
const tChar* default_description_template(tFloat64 fVersion)
{
    // Zero stands for the newest template. This test has to come first, since 0 is also below 2
    // and would otherwise select 1.02.
    if (fVersion == 0)
    {
        return s_strTemplate400;
    }
    if (fVersion < 2)
    {
        return s_strTemplate102;
    }
    if (fVersion < 3)
    {
        return s_strTemplate200;
    }
    if (fVersion < 4)
    {
        return s_strTemplate300;
    }
    // Versions above 4 end here too, so 5.0 yields a 4.00 description.
    return s_strTemplate400;
}

} // namespace detail

// Returns nullptr if the template cannot be set or built. On success the description outlives the
// local importer that built it.
cDDLDescription* cDDLDescription::CreateDefault(tFloat64 fVersion, tInt nCreationLevel, tBool bSorted)
{
    cDDLImporter oImporter(nCreationLevel, false, bSorted);
    if (oImporter.SetXML(detail::default_description_template(fVersion)).IsFailed())
    {
        return nullptr;
    }
    // Whatever the importer holds after a failed build is destroyed, so the caller gets either a
    // complete description or none.
    if (oImporter.CreateNew(0).IsFailed())
    {
        oImporter.DestroyDDL();
        return nullptr;
    }
    cDDLDescription* poDescription = oImporter.GetDDL();
    // The template leaves author and dates empty, so they are filled in here. The date is read
    // once, which keeps creation and change equal even around midnight.
    tDate sToday = {};
    vexo_util::cDate::GetCurrentDate().Get(&sToday);
    cDDLHeader* poHeader = poDescription->GetHeader();
    poHeader->SetDateCreation(sToday);
    poHeader->SetDateChange(sToday);
    poHeader->SetAuthor(vexo_util::cSystem::GetUserName());
    // Built by the importer, which is gone: no one else knows its objects.
    poDescription->m_bHandedOut.store(false, std::memory_order_relaxed);
    return poDescription;
}

// The 0.0 selects the 4.00 template.
cDDLDescription* cDDLDescription::CreateDefault(tInt nCreationLevel, tBool bSorted)
{
    return CreateDefault(0.0, nCreationLevel, bSorted);
}

} // namespace vexo_ddl

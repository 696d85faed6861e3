// Default descriptions, imported from built-in templates.
#include <ddl/ddlrepresentation/ddldescription.h>

#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ku_util/datetime/datetime.h>
#include <ku_util/system/system.h>

#include <string>

namespace ddl
{

namespace
{

/// The template of a language version: the declaration, then "vexo:ddl"
/// with a header and empty groups, each on its own line; "enums" from 2.00
/// on, "streammetatypes" from 4.00 on.
std::string makeTemplate(const char* language_version, bool with_enums, bool with_meta_types)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n"
                       "<vexo:ddl xmlns:vexo=\"vexo\">\n"
                       "    <header>\n"
                       "        <language_version>";
    text += language_version;
    text += "</language_version>\n"
            "        <author></author>\n"
            "        <date_creation></date_creation>\n"
            "        <date_change></date_change>\n"
            "        <description>VEXO generated</description>\n"
            "    </header>\n"
            "    <units />\n"
            "    <datatypes />\n";
    if (with_enums)
    {
        text += "    <enums />\n";
    }
    text += "    <structs />\n"
            "    <streams />\n";
    if (with_meta_types)
    {
        text += "    <streammetatypes />\n";
    }
    text += "</vexo:ddl>\n";
    return text;
}

std::string templateFor(const DDLVersion& version)
{
    if (version == DDLVersion::ddl_version_invalid || version >= DDLVersion::ddl_version_40)
    {
        return makeTemplate("4.00", true, true);
    }
    if (version < DDLVersion::ddl_version_20)
    {
        return makeTemplate("1.02", false, false);
    }
    if (version < DDLVersion::ddl_version_30)
    {
        return makeTemplate("2.00", true, false);
    }
    return makeTemplate("3.00", true, false);
}

} // namespace

DDLDescription* DDLDescription::createDefault(const DDLVersion& version, int creation_level,
                                              bool sorted)
{
    DDLImporter importer(creation_level, false, sorted);
    if (ku_util::result::isFailed(importer.setXML(templateFor(version))))
    {
        return nullptr;
    }
    if (ku_util::result::isFailed(importer.createNew(version)))
    {
        importer.destroyDDL();
        return nullptr;
    }
    DDLDescription* description = importer.getDDL();
    const ku_util::datetime::Date today = ku_util::datetime::getCurrentLocalDate();
    DDLHeader* header = description->getHeader();
    header->setDateCreation(today);
    header->setDateChange(today);
    header->setAuthor(ku_util::system::getCurrentUserName());
    return description;
}

DDLDescription* DDLDescription::createDefault(int creation_level, bool sorted)
{
    return createDefault(DDLVersion::ddl_version_invalid, creation_level, sorted);
}

} // namespace ddl

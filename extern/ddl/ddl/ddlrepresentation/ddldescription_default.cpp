// Default descriptions, imported from built-in templates.
#include <ddl/ddlrepresentation/ddldescription.h>

#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ku_util/datetime/datetime.h>
#include <ku_util/system/system.h>

namespace ddl
{

namespace
{

const char* const template_102 = R"(<?xml version="1.0" encoding="iso-8859-1" standalone="no"?>
<vexo:ddl xmlns:vexo="vexo">
    <header>
        <language_version>1.02</language_version>
        <author></author>
        <date_creation></date_creation>
        <date_change></date_change>
        <description>VEXO generated</description>
    </header>
    <units />
    <datatypes />
    <structs />
    <streams />
</vexo:ddl>
)";

const char* const template_200 = R"(<?xml version="1.0" encoding="iso-8859-1" standalone="no"?>
<vexo:ddl xmlns:vexo="vexo">
    <header>
        <language_version>2.00</language_version>
        <author></author>
        <date_creation></date_creation>
        <date_change></date_change>
        <description>VEXO generated</description>
    </header>
    <units />
    <datatypes />
    <enums />
    <structs />
    <streams />
</vexo:ddl>
)";

const char* const template_300 = R"(<?xml version="1.0" encoding="iso-8859-1" standalone="no"?>
<vexo:ddl xmlns:vexo="vexo">
    <header>
        <language_version>3.00</language_version>
        <author></author>
        <date_creation></date_creation>
        <date_change></date_change>
        <description>VEXO generated</description>
    </header>
    <units />
    <datatypes />
    <enums />
    <structs />
    <streams />
</vexo:ddl>
)";

const char* const template_400 = R"(<?xml version="1.0" encoding="iso-8859-1" standalone="no"?>
<vexo:ddl xmlns:vexo="vexo">
    <header>
        <language_version>4.00</language_version>
        <author></author>
        <date_creation></date_creation>
        <date_change></date_change>
        <description>VEXO generated</description>
    </header>
    <units />
    <datatypes />
    <enums />
    <structs />
    <streams />
    <streammetatypes />
</vexo:ddl>
)";

const char* templateFor(const DDLVersion& version)
{
    if (version == DDLVersion::ddl_version_invalid)
    {
        return template_400;
    }
    if (version < DDLVersion::ddl_version_20)
    {
        return template_102;
    }
    if (version < DDLVersion::ddl_version_30)
    {
        return template_200;
    }
    if (version < DDLVersion::ddl_version_40)
    {
        return template_300;
    }
    return template_400;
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

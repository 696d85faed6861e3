// The struct, stream and stream meta type steps of the importer. Their
// groups are read; building their definitions is not implemented yet, so a
// group with definitions fails with ERR_NOT_IMPL and an error message.
#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ddl/ddlrepresentation/ddldescription.h>

#include <ku_util/strings/strings.h>

namespace ddl
{

using ku_util::xml::DOMElement;
using ku_util::xml::DOMElementList;

namespace
{

Result refuse(DDLImporter& importer, const char* element_name)
{
    importer.pushMessage(
        ku_util::strings::format("Importing '%s' elements is not implemented.", element_name),
        error);
    return Result(ERR_NOT_IMPL);
}

} // namespace

Result DDLImporter::buildStructs()
{
    const Result ready = readyToBuild();
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    DOMElement group;
    if (!_dom.findNode("//structs", group))
    {
        pushMessage("DDL does not contain the 'structs' element", error);
        return Result(ERR_NOT_FOUND);
    }
    DOMElementList elements;
    if (!group.findNodes("struct", elements))
    {
        return Result();
    }
    DDLComplex* ddl_struct = nullptr;
    return buildSingleStruct(&ddl_struct, elements.front());
}

Result DDLImporter::buildSingleStruct(DDLComplex** out, const DOMElement&)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;
    return refuse(*this, "struct");
}

Result DDLImporter::buildStreams()
{
    const Result ready = readyToBuild();
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    DOMElement group;
    if (!_dom.findNode("//streams", group))
    {
        // The step passes; in full-check mode the error fails the import.
        pushMessage("DDL does not contain the 'streams' element", error);
        return Result();
    }
    DOMElementList elements;
    if (!group.findNodes("stream", elements))
    {
        return Result();
    }
    DDLStream* stream = nullptr;
    return buildSingleStream(&stream, elements.front());
}

Result DDLImporter::buildSingleStream(DDLStream** out, DOMElement)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;
    return refuse(*this, "stream");
}

Result DDLImporter::buildStreamMetaTypes()
{
    const Result ready = readyToBuild();
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    DOMElement group;
    if (!_dom.findNode("//streammetatypes", group))
    {
        return Result();
    }
    DOMElementList elements;
    if (!group.findNodes("streammetatype", elements))
    {
        return Result();
    }
    DDLContainer<DDLStreamMetaType> stream_meta_types(_sorted);
    return buildSingleStreamMetaType(elements.front(), stream_meta_types);
}

Result DDLImporter::buildSingleStreamMetaType(const DOMElement&, DDLContainer<DDLStreamMetaType>&)
{
    return refuse(*this, "streammetatype");
}

} // namespace ddl

// The media description of a stream type: the DDL text that defines the
// sample layout ("md_definitions"), the struct in it that describes one
// sample buffer ("md_struct") and whether buffers hold the serialized
// representation ("md_data_serialized"). Stream types of "vexo/default"
// carry one:
//
//     object_ptr<IStreamType> pType =
//         flash::create_vexo_default_stream_type(oStructure);   // printed, deserialized
//     auto [strStruct, strDdl, eRepresentation] =
//         hollow::get_media_description_from_stream_type(*pType);
//
// The ant functions return results; the flash and hollow functions throw
// the failing result.
#ifndef VEXOMEDIADESCRIPTION_MEDIA_DESCRIPTION_TYPE_H
#define VEXOMEDIADESCRIPTION_MEDIA_DESCRIPTION_TYPE_H

#include <vexomediadescription/sample_codec.h>
#include <vexomediadescription/stream_meta_type_default.h>
#include <vexomediadescription/type_reflection.h>

#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_ddl/codec/struct_layout.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlproperty.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vexo
{
namespace mediadescription
{
namespace ant
{

/// A property set that turns every property given to SetProperty into a
/// DDL stream meta type property (name, type name); the vector's owner
/// takes the new objects.
class cDDLPropertyConverter : public base::ant::cPropertiesHelper
{
public:
    explicit cDDLPropertyConverter(std::vector<vexo_ddl::cDDLProperty*>& vecProperties);
    tResult SetProperty(const base::ant::IProperty& oProperty) override;

private:
    std::vector<vexo_ddl::cDDLProperty*>& m_vecProperties;
};

/// A new "vexo/default" stream type with the description; @p pType is
/// left alone on failure.
tResult create_vexo_default_stream_type(const tChar* strStructName,
                                        const tChar* strDDL,
                                        dava::ant::iobject_ptr<streaming::ant::IStreamType>& pType,
                                        vexo_ddl::tDataRepresentation eRepresentation);
/// As above, then create_sample_codec_factory into @p oFactory.
tResult create_vexo_default_stream_type(const tChar* strStructName,
                                        const tChar* strDDL,
                                        dava::ant::iobject_ptr<streaming::ant::IStreamType>& pType,
                                        cSampleCodecFactory& oFactory,
                                        vexo_ddl::tDataRepresentation eRepresentation);
/// The DDL text taken from the media description service.
tResult create_vexo_default_stream_type_from_service(const tChar* strStructName,
                                                     dava::ant::iobject_ptr<streaming::ant::IStreamType>& pType,
                                                     vexo_ddl::tDataRepresentation eRepresentation);
tResult create_vexo_default_stream_type_from_service(const tChar* strStructName,
                                                     dava::ant::iobject_ptr<streaming::ant::IStreamType>& pType,
                                                     cSampleCodecFactory& oFactory,
                                                     vexo_ddl::tDataRepresentation eRepresentation);
/// Writes the three properties; the texts are not checked.
tResult set_stream_type_media_description(streaming::ant::IStreamType& oType,
                                          const tChar* strStructName,
                                          const tChar* strDDL,
                                          vexo_ddl::tDataRepresentation eRepresentation);
/// ERR_NOT_FOUND when no media description service answers.
tResult set_stream_type_media_description_from_service(streaming::ant::IStreamType& oType,
                                                       const tChar* strStructName,
                                                       vexo_ddl::tDataRepresentation eRepresentation);
tResult get_codec_factory_from_stream_type(const streaming::ant::IStreamType& oType, cSampleCodecFactory& oFactory);
/// Replaces @p oFactory, valid or not; returns its IsValid.
tResult create_sample_codec_factory(const tChar* strStructName,
                                    const tChar* strDDL,
                                    vexo_ddl::tDataRepresentation eRepresentation,
                                    cSampleCodecFactory& oFactory);
/// The meta type's default properties into @p oTarget.
tResult convert_properties(const streaming::ant::IStreamMetaType& oMetaType, base::ant::IProperties& oTarget);
/**
 * Adds the meta type, parents first, as DDL stream meta types.
 * @retval ERR_RESOURCE_IN_USE the name is there already; nothing changes
 * @retval ERR_UNEXPECTED      the parent chain is deeper than the streaming
 *                             library follows (it loops); nothing is added
 */
tResult add_stream_meta_type(const streaming::ant::IStreamMetaType& oMetaType,
                             vexo_ddl::cDDLDescription& oDescription);
/// Not implemented.
tResult get_stream_description_xml(const tChar* strName,
                                   const streaming::ant::IStreamType& oType,
                                   base::ant::IString&& strXML);
tResult get_stream_description_xml(const std::vector<std::pair<vexo_util::cString, const streaming::ant::IStreamType*>>& vecStreams,
                                   base::ant::IString&& strXML);
tResult create_stream_type_from_xml(const tChar* strName,
                                    base::ant::IString&& strXML,
                                    dava::ant::iobject_ptr<streaming::ant::IStreamType>& pType);

} // namespace ant

namespace flash
{

/// The printed structure, deserialized.
dava::ant::object_ptr<streaming::ant::IStreamType> create_vexo_default_stream_type(const cStructureType& oStructure);
dava::ant::object_ptr<streaming::ant::IStreamType> create_vexo_default_stream_type(const tChar* strStructName,
                                                                                   const tChar* strDDL);
tVoid set_stream_type_media_description(streaming::ant::IStreamType& oType, const cStructureType& oStructure);
/// Printer failures are thrown; property failures returned.
tResult set_media_description_properties(base::ant::IProperties& oProperties,
                                         const cStructureType& oStructure,
                                         vexo_ddl::tDataRepresentation eRepresentation);
tResult set_media_description_properties(base::ant::IProperties& oProperties,
                                         const tChar* strStructName,
                                         const tChar* strDDL,
                                         vexo_ddl::tDataRepresentation eRepresentation);

} // namespace flash

namespace hollow
{

/// (struct name, DDL text, representation). Throws ERR_INVALID_TYPE "md
/// definitions is empty" or "struct name is empty", or the failure of
/// reading a property.
std::tuple<std::string, std::string, vexo_ddl::tDataRepresentation>
get_media_description_from_stream_type(const streaming::ant::IStreamType& oType);
dava::ant::object_ptr<streaming::ant::IStreamType> stream_type_from_service(
    const tChar* strStructName,
    vexo_ddl::tDataRepresentation eRepresentation);

} // namespace hollow
} // namespace mediadescription
} // namespace vexo

#endif // VEXOMEDIADESCRIPTION_MEDIA_DESCRIPTION_TYPE_H

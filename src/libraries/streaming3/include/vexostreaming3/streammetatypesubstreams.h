// Substreams: several logical streams in one sample stream. The stream
// type lists them by name in its configuration, each with its substream id,
// its own stream type and optional request properties:
//
//     substreams = true                   (tBool)
//       <name> = <substream id>           (tUInt32), one per substream
//         type = <meta type name>         (cString), children: its configuration
//         request = true                  (tBool), only with request properties
//     substreams_request_properties = true  (tBool), only with request
//                                           properties of the whole stream
//
// Built with cSubStreamTypes and read with stream_meta_type_substreams:
//
//     cSubStreamTypes oBuilder(make_object_ptr<stream_meta_type<stream_meta_type_substreams>>());
//     oBuilder.SetSubStream("video", 1, pVideoType);
//     object_ptr<IStreamType> pType = oBuilder.GetStreamType();
//     tUInt32 nId = stream_meta_type_substreams::GetSubStreamId(*pType, "video");
//
// The reading functions and the builder throw a failing tResult instead of
// returning it; catch it at the interface border.
#ifndef VEXOSTREAMING3_STREAMMETATYPESUBSTREAMS_H
#define VEXOSTREAMING3_STREAMMETATYPESUBSTREAMS_H

#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace vexo
{
namespace streaming
{
namespace hollow
{

/// The description of the meta type "vexo/substreams".
struct stream_meta_type_substreams
{
    static constexpr const tChar* MetaTypeName = "vexo/substreams";

    /// The default "substreams" = true: a new type has no substream yet.
    static tVoid SetProperties(const dava::ant::iobject_ptr<base::ant::IProperties>& i_pProperties);

    /// The id of the substream @p i_strName; throws ERR_NOT_FOUND when there
    /// is none.
    static tUInt32 GetSubStreamId(const ant::IStreamType& i_oType, const tChar* i_strName);
    /// A new stream type rebuilt from the substream's "type" node; its meta
    /// type is name-only and compares by name and version.
    static dava::ant::object_ptr<const ant::IStreamType> GetSubStreamType(
        const ant::IStreamType& i_oType, const tChar* i_strName);
    /// Copies the request properties of the substream @p i_strName, of the
    /// whole stream for a null or empty name; nothing when there are none.
    static tVoid GetRequestProperties(base::ant::IProperties& o_oRequestProperties,
                                      const ant::IStreamType& i_oType,
                                      const tChar* i_strName);
    /// Whether "substreams" is true; never throws.
    static bool HasSubStreams(const ant::IStreamType& i_oType);
    /// Calls @p i_fnCallback once per substream, in the configuration's order;
    /// throws ERR_INVALID_TYPE for a type without "substreams".
    static tVoid ListSubStreams(const ant::IStreamType& i_oType,
                                std::function<void(const char*)> i_fnCallback);
    static tVoid ListSubStreams(const ant::IStreamType& i_oType,
                                std::function<void(const char*, uint32_t)> i_fnCallback);
    /// The source must have every substream name that the destination lists;
    /// only names are compared. Returns, does not throw.
    static tResult IsCompatible(const ant::IStreamType& i_oSourceType,
                                const ant::IStreamType& i_oDestinationType);
};

/**
 * Builds a substream stream type. Set the request properties of a
 * substream after the substream itself: SetSubStream replaces the whole
 * entry. Belongs to the one thread that builds with it.
 */
class cSubStreamTypes
{
public:
    /// @p i_pMetaType is that of the type to build, normally "vexo/substreams".
    explicit cSubStreamTypes(const dava::ant::iobject_ptr<const ant::IStreamMetaType>& i_pMetaType);
    virtual ~cSubStreamTypes();

    cSubStreamTypes(const cSubStreamTypes&) = delete;
    cSubStreamTypes& operator=(const cSubStreamTypes&) = delete;

    /**
     * Adds the substream or replaces the entry of that name. Throws
     * ERR_INVALID_ARG for a null name or one with '/', ERR_POINTER for an
     * empty type and ERR_NOT_SUPPORTED for a type that has substreams itself.
     */
    tVoid SetSubStream(const tChar* i_strName,
                       uint32_t i_nSubStreamId,
                       const dava::ant::iobject_ptr<const ant::IStreamType>& i_pType);
    /// Keeps a copy, for the whole stream when the name is null or empty.
    tVoid SetRequestProperties(const base::ant::IProperties& i_oRequestProperties,
                               const tChar* i_strSubStreamName);
    /// The type given for @p i_strName; throws ERR_NOT_FOUND when there is none.
    dava::ant::object_ptr<const ant::IStreamType> GetSubStreamType(const tChar* i_strName) const;
    /// A new, independent stream type each call; the builder is unchanged.
    /// Throws ERR_POINTER for an entry that has request properties only.
    dava::ant::object_ptr<ant::IStreamType> GetStreamType() const;

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

/// Receives the current stream type each time it changes.
class IStreamTypeHandler
{
public:
    virtual tVoid HandleNewStreamType(
        const dava::ant::iobject_ptr<const ant::IStreamType>& i_pStreamType) = 0;

protected:
    // Not virtual: handlers are never deleted through this type.
    ~IStreamTypeHandler() = default;
};

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMMETATYPESUBSTREAMS_H

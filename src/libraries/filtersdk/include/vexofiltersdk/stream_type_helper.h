// The one parameter type through which the graph object's pin, reader and
// writer creation takes a stream type. It converts implicitly from every
// form a caller has at hand:
//
//     CreateInputPin<tReader>("video", pVideoType, true, false);       // a type object
//     CreateInputPin<tReader>("raw", stream_meta_type_anonymous(), true, false);
//     CreateOutputPin<cSampleWriter>("out", oSubStreams);              // a substream list
//     CreateOutputPin<cSampleWriter>("later", nullptr);                // no type yet
//     CreateOutputPin<cSampleWriter>("can", oCanFrame);                // a structure<void>
//
// Each form is turned into its stream type at once; the helper shares it
// with everyone it hands it to.
#ifndef VEXOFILTERSDK_STREAM_TYPE_HELPER_H
#define VEXOFILTERSDK_STREAM_TYPE_HELPER_H

#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vexo
{
namespace mediadescription
{
namespace flash
{
class cStructureType;
} // namespace flash
} // namespace mediadescription

namespace filter
{
namespace flash
{

class cStreamTypeHelper
{
public:
    typedef dava::ant::object_ptr<const streaming::ant::IStreamType> tStreamTypePtr;

    /// No stream type at all.
    cStreamTypeHelper(decltype(nullptr));
    /// The given type itself; for an empty pointer a new "vexo/anonymous" one.
    cStreamTypeHelper(const dava::ant::iobject_ptr<streaming::ant::IStreamType>& pType);
    cStreamTypeHelper(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);
    /// A copy: the same meta type, a property set of its own.
    cStreamTypeHelper(const streaming::ant::IStreamType& oType);
    /// A new "vexo/default" type carrying the structure's DDL text, in the
    /// deserialized representation; the printer's failures are thrown.
    cStreamTypeHelper(const mediadescription::flash::cStructureType& oStructure);
    /// The type of the substreams entered so far.
    cStreamTypeHelper(const streaming::hollow::cSubStreamTypes& oSubStreams);

    /// A new stream type of the meta type described by @p META, with its
    /// default properties; every call makes a new one.
    template <typename META,
              typename = std::enable_if_t<streaming::flash::is_stream_meta_type<META>::value>>
    cStreamTypeHelper(const META& oMetaType)
        : m_pStreamType(dava::ant::make_object_ptr<streaming::ant::cStreamType>(oMetaType))
    {
    }

    ~cStreamTypeHelper();

    /// Shares the held type; empty only for a helper made from nullptr.
    tStreamTypePtr GetStreamType() const;

private:
    tStreamTypePtr m_pStreamType;
};

} // namespace flash

namespace hollow
{

/// The substream list of the filter SDK: entries can be given as helpers.
class cSubStreamTypes : public streaming::hollow::cSubStreamTypes
{
public:
    /// Empty, for the meta type "vexo/substreams".
    cSubStreamTypes();
    ~cSubStreamTypes() override;

    /**
     * Enters or replaces the substream @p i_strName; every form of type goes
     * through the helper, so an empty type pointer enters an anonymous
     * type. Throws ERR_INVALID_ARG
     * for a helper without stream type, and whatever the base refuses ('/'
     * in the name, a type with substreams itself); the list is unchanged
     * then.
     */
    tVoid SetSubStream(const tChar* i_strName, uint32_t i_nSubStreamId,
                       const flash::cStreamTypeHelper& i_oType);
};

} // namespace hollow
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_STREAM_TYPE_HELPER_H

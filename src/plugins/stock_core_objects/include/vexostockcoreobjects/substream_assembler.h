// A filter that turns ordinary sample streams into one stream with
// substreams on its output "substreams": every input pin becomes the
// substream named after the pin, with the id fixed when the pin was
// requested (0, 1, 2, ... in request order) and the input's type. Each
// input sample goes out as a new sample that shares its content and
// carries the input's substream id. The output type is rebuilt whenever an
// input accepts a type; inputs without a type yet are left out of it.
//
// Threads: the inputs are processed one at a time under the graph object's
// processing lock, on the threads that trigger them.
#ifndef VEXOSTOCKCOREOBJECTS_SUBSTREAM_ASSEMBLER_H
#define VEXOSTOCKCOREOBJECTS_SUBSTREAM_ASSEMBLER_H

#include <vexofiltersdk/filter_versions.h>

#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplewriter_flash.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <unordered_map>
#include <vector>

namespace vexo
{
namespace stock_core_objects
{

class cSubStreamAssembler : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cSubStreamAssembler, "substream_assembler.streaming.vexo.cid",
                         "Substream Assembler");

    struct tSubStream
    {
        tUInt32 ui32SubStreamId;
        dava::ant::object_ptr<const streaming::ant::IStreamType> pStreamType;
    };

    /// Throws the annotated failure of making the output or its texts.
    cSubStreamAssembler();
    /// Ends its processing, then lowers the filter, while its members live.
    ~cSubStreamAssembler() override;

    /// The next id goes to the new pin; a failure uses up no id.
    tResult RequestDynamicInputPin(
        const tChar* strName,
        const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    /// Stores the type and changes the output type; a name or type the
    /// substream list refuses fails, the output type staying.
    tResult AcceptType(ISampleReader* pReader,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) override;
    /// A failing allocation is returned; the write's result is dropped.
    tResult ProcessInput(ISampleReader* pReader,
                         const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample) override;

private:
    tUInt32 m_ui32NextSubStreamId = 0;
    std::unordered_map<ISampleReader*, tSubStream> m_oSubStreams;
    /// The readers in request order, the order of the built type.
    std::vector<ISampleReader*> m_vecInputOrder;
    streaming::flash::cSampleWriter* m_pOutputWriter = nullptr;
};

} // namespace stock_core_objects
} // namespace vexo

#endif // VEXOSTOCKCOREOBJECTS_SUBSTREAM_ASSEMBLER_H

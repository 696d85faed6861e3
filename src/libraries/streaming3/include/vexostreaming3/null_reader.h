// A reader that accepts everything and keeps nothing, for input pins that
// carry only triggers. Its SetStreamerPin registers nothing, so a pin with
// a null reader opens no reader end on its stream.
#ifndef VEXOSTREAMING3_NULL_READER_H
#define VEXOSTREAMING3_NULL_READER_H

#include <vexostreaming3/samplereader_flash.h>
#include <vexostreaming3/samplestreamer_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace streaming
{
namespace kiwi
{

class cNullReader : public flash::ISampleReader
{
public:
    typedef flash::cSampleReader::tTypeCallback tTypeCallback;
    typedef flash::cSampleReader::tStreamErrorCallback tStreamErrorCallback;

    cNullReader();
    ~cNullReader() override;
    cNullReader(const cNullReader&) = delete;
    cNullReader& operator=(const cNullReader&) = delete;

    tVoid SetName(const tChar* strName) override;
    tResult GetName(base::ant::IString&& strName) override;
    /// Ignores the type.
    tResult SetType(const dava::ant::iobject_ptr<const ant::IStreamType>& pType) override;
    /// ERR_NOT_SUPPORTED.
    tResult GetType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) const override;
    tResult BeginStreaming(ant::ISampleStream& oStream) override;
    tResult EndStreaming() override;
    tResult SetStreamerPin(const dava::ant::iobject_ptr<flash::IStreamerPin>& pPin) override;
    /// ERR_EMPTY, as the two below.
    tResult GetNextSample(dava::ant::iobject_ptr<const ant::ISample>& pSample) override;
    tResult GetLastSample(dava::ant::iobject_ptr<const ant::ISample>& pSample) override;
    tResult GetLastType(dava::ant::iobject_ptr<const ant::IStreamType>& pType) override;
    /// Logs the error under the reader's name, category "stream_error".
    tResult SetStreamError(tResult oError) override;
    tResult ReadAllAvailableItems() override;

    tVoid SetAcceptTypeCallback(const tTypeCallback& fnCallback);
    tVoid SetStreamErrorCallback(const tStreamErrorCallback& fnCallback);

    class cImplementation;

private:
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace kiwi
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_NULL_READER_H

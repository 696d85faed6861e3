// The sample stream interface. So far only the push sink through which a
// reader end signals its reader is declared here.
#ifndef VEXOSTREAMING3_SAMPLESTREAM_INTF_H
#define VEXOSTREAMING3_SAMPLESTREAM_INTF_H

#include <vexobase/runnable_intf.h>

#include <vexo_util/core/result.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class ISampleStream
{
public:
    /**
     * The reader's push sink: the stream ends call its Run, always with
     * RUN_PUSH. No identifier of its own; its objects answer for IRunnable.
     * Slots: Run, GetActivationType, Reset.
     */
    class IPushReadEventSink : public base::ant::IRunnable
    {
    public:
        virtual tResult Reset() = 0;

    protected:
        ~IPushReadEventSink() = default;
    };
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAM_INTF_H

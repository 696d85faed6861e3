// The log of a sample: what happened to it on its way through the graph. A
// sample only holds and hands out a reference to one; the entries belong to
// the sample-log implementation.
#ifndef VEXOSTREAMING3_SAMPLELOG_INTF_H
#define VEXOSTREAMING3_SAMPLELOG_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class ISampleLog : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleLog, "samplelog.ant.streaming.vexo.iid");

protected:
    ~ISampleLog() = default;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOG_INTF_H

#include <vexomodelcommand/add_command.h>

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

template class cAddCommand<ISampleStreamModel>;
template class cAddCommand<IBindingProxyModel>;
template class cAddWithClassIdCommand<ISampleStreamModel>;
template class cAddWithClassIdCommand<IBindingProxyModel>;

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

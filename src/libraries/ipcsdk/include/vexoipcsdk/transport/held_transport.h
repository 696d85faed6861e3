// A transport object held by value inside the component that owns it. The
// transports are component objects, some with a protected destructor; this
// gives them a public one so that they can be members.
#ifndef VEXOIPCSDK_TRANSPORT_HELD_TRANSPORT_H
#define VEXOIPCSDK_TRANSPORT_HELD_TRANSPORT_H

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

template <typename T>
class held_transport final : public T
{
public:
    held_transport() = default;
    ~held_transport() = default;

    held_transport(const held_transport&) = delete;
    held_transport& operator=(const held_transport&) = delete;
};

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_TRANSPORT_HELD_TRANSPORT_H

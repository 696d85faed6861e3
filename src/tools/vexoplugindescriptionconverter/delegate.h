// A list of callbacks called one after another with the same arguments.
#ifndef VEXOPLUGINDESCRIPTIONCONVERTER_DELEGATE_H
#define VEXOPLUGINDESCRIPTIONCONVERTER_DELEGATE_H

#include <functional>
#include <utility>
#include <vector>

namespace converter
{

template <typename T, typename... Args>
class cDelegate
{
public:
    typedef std::function<T(Args...)> tCallback;

    cDelegate& operator+=(tCallback callback)
    {
        m_oCallbacks.push_back(std::move(callback));
        return *this;
    }

    /// Every callback in the order of registration; nothing when empty.
    void operator()(Args... args) const
    {
        for (const tCallback& fnCallback : m_oCallbacks)
        {
            fnCallback(args...);
        }
    }

    void clear() { m_oCallbacks.clear(); }

private:
    std::vector<tCallback> m_oCallbacks;
};

} // namespace converter

#endif // VEXOPLUGINDESCRIPTIONCONVERTER_DELEGATE_H

// The common base of everything an Objects set holds, and the set itself:
// an ordered list of shared objects that DAT-file plug-ins and the
// standard objects fill and the registries are filled from.
//
// Every shared library that links the file layer has its own current set.
// A new set becomes the current set of the library that constructs it; a
// current set that is destroyed stops being current in every library that
// uses it, and getObjects() then gives a library-wide fallback set, empty
// until something is added to it.
#ifndef VEXO_FILE_OBJECT_H
#define VEXO_FILE_OBJECT_H

#include <memory>
#include <vector>

namespace vexo_file
{

class Object
{
public:
    virtual ~Object() = default;
};

class Objects;

namespace detail
{
/// Makes @p objects this library's current set (vexoFileSetObjects1).
void setCurrentObjects(Objects& objects);
} // namespace detail

class Objects : public std::vector<std::shared_ptr<Object>>
{
public:
    Objects();
    ~Objects();

    // A copy would become the current set behind its user's back.
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    /// The entries of class T, in list order.
    template <typename T>
    std::vector<std::shared_ptr<T>> getAllOfType() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& object : *this)
        {
            if (auto typed = std::dynamic_pointer_cast<T>(object))
            {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }

private:
    friend void detail::setCurrentObjects(Objects& objects);
    friend Objects& getObjects();

    struct Fallback
    {
    };
    explicit Objects(Fallback);

    /// One per library that made this set current: each forgets the set.
    using ForgetFunction = void (*)(const Objects& objects);
    std::vector<ForgetFunction> _forget_functions;
};

/// The library's current set, or the fallback set when none is current.
Objects& getObjects();

} // namespace vexo_file

#endif // VEXO_FILE_OBJECT_H

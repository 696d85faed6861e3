// This library's current Objects set and initialization callback. Each
// shared library that links the file layer has its own copy of both.
#include <vexo_file/object.h>
#include <vexo_file/plugin.h>

#include <algorithm>
#include <utility>

namespace vexo_file
{

namespace
{

Objects* current_objects = nullptr;

std::function<void()>& initializationCallback()
{
    static std::function<void()> callback;
    return callback;
}

// Run by a set's destructor in every library that made it current.
void forgetObjects(const Objects& objects)
{
    if (current_objects == &objects)
    {
        current_objects = nullptr;
    }
}

} // namespace

Objects::Objects() : _forget_functions{&forgetObjects}
{
    current_objects = this;
}

Objects::Objects(Fallback) {}

Objects::~Objects()
{
    for (ForgetFunction forget : _forget_functions)
    {
        forget(*this);
    }
}

Objects& getObjects()
{
    if (current_objects)
    {
        return *current_objects;
    }
    static Objects fallback{Objects::Fallback{}};
    return fallback;
}

namespace detail
{

void setCurrentObjects(Objects& objects)
{
    auto& forget = objects._forget_functions;
    if (std::find(forget.begin(), forget.end(), &forgetObjects) == forget.end())
    {
        forget.push_back(&forgetObjects);
    }
    current_objects = &objects;
}

const char* getVersion()
{
    return "";
}

void setObjects(Objects& objects)
{
    setCurrentObjects(objects);
    if (const auto& callback = initializationCallback())
    {
        callback();
    }
}

} // namespace detail

PluginInitializer::PluginInitializer(std::function<void()> callback)
{
    auto& stored = initializationCallback();
    stored = std::move(callback);
    if (current_objects && stored)
    {
        stored();
    }
}

} // namespace vexo_file

// Interfaces for the class-description and class-factory tests.
#ifndef VEXO_DAVA_TEST_CLASS_TEST_INTERFACES_H
#define VEXO_DAVA_TEST_CLASS_TEST_INTERFACES_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>

namespace class_test
{

class IAlpha : public vexo::dava::ant::IObject
{
public:
    // The tests compare against this text literally, so a change here has to be made there too.
    VEXO_DAVA_IID(IAlpha, "alpha.ant.test.vexo.iid");
    virtual int Alpha() const = 0;

protected:
    ~IAlpha() = default;
};

class IBeta : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IBeta, "beta.ant.test.vexo.iid");
    virtual int Beta() const = 0;

protected:
    ~IBeta() = default;
};

// Adds no method of its own. cDependent names it as a requirement without implementing it, so only
// its identifier matters.
class IGamma : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IGamma, "gamma.ant.test.vexo.iid");

protected:
    ~IGamma() = default;
};

} // namespace class_test

#endif // VEXO_DAVA_TEST_CLASS_TEST_INTERFACES_H

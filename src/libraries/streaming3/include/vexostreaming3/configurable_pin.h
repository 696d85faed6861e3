// Pins of both generations that carry their own property set. The set
// starts empty; the owner of the pin fills it through IConfiguration.
#ifndef VEXOSTREAMING3_CONFIGURABLE_PIN_H
#define VEXOSTREAMING3_CONFIGURABLE_PIN_H

#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>

#include <vexo_dava/object.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cConfigurableInPin
    : public dava::catwo::object<cInPin, base::ant::configuration<base::ant::IConfiguration>>
{
public:
    explicit cConfigurableInPin(const tChar* strName) { SetName(strName); }
};

class cConfigurableOutPin
    : public dava::catwo::object<cOutPin, base::ant::configuration<base::ant::IConfiguration>>
{
public:
    explicit cConfigurableOutPin(const tChar* strName) { SetName(strName); }
};

} // namespace ant

namespace flash
{

class cConfigurableInPin
    : public dava::catwo::object<cInPin, base::ant::configuration<base::ant::IConfiguration>>
{
public:
    cConfigurableInPin() = default;
    explicit cConfigurableInPin(const tChar* strName) { SetName(strName); }
};

class cConfigurableOutPin
    : public dava::catwo::object<cOutPin, base::ant::configuration<base::ant::IConfiguration>>
{
public:
    cConfigurableOutPin() = default;
    explicit cConfigurableOutPin(const tChar* strName) { SetName(strName); }
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_CONFIGURABLE_PIN_H

// Umbrella header of the newer utility library.
#ifndef KU_UTIL_H
#define KU_UTIL_H

#endif // KU_UTIL_H

// An export's name in this build: the 64-bit name, or the decorated 32-bit one.
#pragma once

#if HXK_BITS == 32
#define HXK_EXPORT_NAME(x64, x86) x86
#else
#define HXK_EXPORT_NAME(x64, x86) x64
#endif

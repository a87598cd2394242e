#pragma once
// The OpenAL the sound output plays through: the system's (OpenAL Soft, with its
// extension header) or, in a browser, Emscripten's on Web Audio. The browser's
// has float samples (AL_EXT_float32) but no extension header and no loopback
// device: here are the names the output uses from that header, with their
// standard values. Asking for the loopback functions there gives null, so a
// silent output cannot open and the game runs without one.

#include <AL/al.h>
#include <AL/alc.h>

#ifdef __EMSCRIPTEN__
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#else
#include <AL/alext.h>
#endif
#ifndef ALC_MAX_AUXILIARY_SENDS
#define ALC_MAX_AUXILIARY_SENDS 0x20003  // the effects extension's name, standard value
#endif

// The audio layer the game uses: one include for all of it.
#pragma once

#include "audio/audio_device.h"
#include "audio/counted.h"
#include "audio/output_stream.h"

#pragma once
// The game's instruments: soft, round voices for children's music, made by the synthesiser.
//
// Each returns a sequencer Instrument (frequency, held seconds, velocity -> a note), and each note can also
// be rendered on its own, for a piano key or a one-off chime. Levels leave room for chords.

#include "platform/audio/sequencer.h"

namespace brimble::Instruments {

synth::Instrument Marimba();        // wooden bars: a warm knock that rings briefly
synth::Instrument MusicBox();       // a small bell comb: bright, clear, long ringing
synth::Instrument ElectricPiano();  // a soft tine piano
synth::Instrument Pluck();          // a nylon string or a ukulele
synth::Instrument Bass();           // a round, short bass
synth::Instrument Pad();            // a warm, slow chord bed
synth::Instrument Whistle();        // a breathy flute-like lead with a little vibrato

// Drums: the frequency is ignored.
synth::Instrument Kick();
synth::Instrument Snare();  // a soft brush
synth::Instrument Shaker();
synth::Instrument Clap();

}  // namespace brimble::Instruments

// How many times longer a journey's waits on the program may take: an instrumented program (the
// sanitizer builds set LOFTWISE_JOURNEY_SLOWDOWN) runs several times slower than the test build.
#pragma once

int journeySlowdown();

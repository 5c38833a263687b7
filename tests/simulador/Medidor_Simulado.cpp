// The simulated meter.

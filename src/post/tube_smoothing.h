// Tube smoothing of heat-exchanger models: tube nodes with the same x and y lie on successive z
// levels; the display value of a node on a middle level, and of the fins' tube-row nodes, is
// replaced by the mean of its two neighbours. Switched by the main window's panel `smooz`
// (shown and red: on).
#pragma once

struct State;

namespace post {

// Marks the nodes of the twelve section levels and finds the tube triples (at the end of the
// panel's set-up for a result). Does nothing while the smoothing is off or the fin model has
// one pipe row or one tube.
void n_atai_pipe_heikin_mae(State& st);
// Finds the triples (lower, midway, upper) of the four level groups from the marks and smooths
// once; does nothing once the first group holds 16 triples or more.
void n_atai_pipe_heikin_mae_2(State& st);
// Smooths node_plot_value after a static stress mapping: the fins' tube-row nodes and the
// midway node of every triple of a group of 16 or more.
void n_atai_pipe_heikin(State& st);

}  // namespace post

extends Spatial
# Says when its first frame was drawn (as the game's log does), turns the camera about the sky,
# and quits after BENCH_QUIT_AFTER seconds when that is set; BENCH_HEADLESS for the headless build.

var seconds = 0.0
var quit_after = 0.0

func _ready():
	Engine.target_fps = 60 if OS.get_environment("BENCH_FPS") == "" else int(OS.get_environment("BENCH_FPS"))
	if OS.get_environment("BENCH_QUIT_AFTER") != "":
		quit_after = float(OS.get_environment("BENCH_QUIT_AFTER"))
	# The headless build draws nothing (waiting for a drawn frame there ends it).
	if OS.get_environment("BENCH_HEADLESS") == "":
		yield(VisualServer, "frame_post_draw")
		print("First frame drawn")

func _process(delta):
	seconds += delta
	$Camera.rotate_y(delta * 0.5)
	if quit_after > 0.0 and seconds >= quit_after:
		get_tree().quit()

<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>nan 6200000</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point srsDimension="3"><gml:pos srsDimension="3">500000 6200002 12</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><gml:Point><gml:pos>500000 nan</gml:pos></gml:Point></ogr:geometryProperty></ogr:p></gml:featureMember>
</ogr:FeatureCollection>
